// COPY: one file or a wildcard into a file or a directory, as MS-DOS does it.
#include <sys/stat.h>

#include <cstdio>

#include "platform/command/CommandInterpreter.h"
#include "platform/command/FileCopy.h"
#include "platform/dos/ShortNames.h"

namespace quorv {
namespace {

bool IsLink(const std::filesystem::path& host) {
  struct stat status {};
  return lstat(host.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != text.npos;
}

// The directory part as typed, separator included: "C:\DOS\" of "C:\DOS\*.TXT".
std::string TypedDirectory(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == path.npos ? "" : std::string(path.substr(0, cut + 1));
}

std::string LastPart(std::string_view path) {
  return std::string(path.substr(path.find_last_of("\\/:") + 1));
}

// A directory spec Dos can resolve: "" is the current directory, "C:" that of
// drive C, "C:\DOS\" the directory C:\DOS; a root keeps its backslash.
std::string DirectorySpec(std::string typed) {
  if (typed.empty() || typed.back() == ':') return typed + ".";
  const bool root = typed.size() == 1 || (typed.size() == 3 && typed[1] == ':');
  if (!root && (typed.back() == '\\' || typed.back() == '/')) typed.pop_back();
  return typed;
}

// A wildcard target name applied to a source name: "?" keeps the source's
// character, "*" the rest of its field (COPY *.TXT *.BAK).
std::string ApplyPattern(std::string_view name, std::string_view pattern) {
  auto field = [](std::string_view source, std::string_view mask) {
    std::string out;
    for (std::size_t i = 0; i < mask.size(); ++i) {
      if (mask[i] == '*') {
        if (i < source.size()) out += source.substr(i);
        break;
      }
      if (mask[i] == '?') {
        if (i < source.size()) out += source[i];
      } else {
        out += mask[i];
      }
    }
    return out;
  };
  auto split = [](std::string_view text) {
    const std::size_t dot = text.find('.');
    return dot == text.npos ? std::pair{text, std::string_view{}}
                            : std::pair{text.substr(0, dot), text.substr(dot + 1)};
  };
  const auto [base, extension] = split(name);
  const auto [baseMask, extensionMask] = split(pattern);
  std::string out = field(base, baseMask);
  const std::string ext = field(extension, extensionMask);
  if (!ext.empty()) out += "." + ext;
  return out;
}

std::string CopiedLine(int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%9d File(s) copied", count);
  return text;
}

}  // namespace

void CommandInterpreter::Copy(const CommandLine& command, Io& io) {
  std::vector<std::string> operands;
  for (std::string& word : DelimitedWords(command.tail))
    if (word.front() != '/')
      operands.push_back(std::move(word));  // /A /B /V /Y change nothing here
  if (operands.empty()) {
    io.out.WriteLine("Required parameter missing");
    return;
  }
  if (operands.size() > 2) {
    io.out.WriteLine("Too many parameters - " + operands[2]);
    return;
  }
  int copied = 0;
  auto fail = [&](const std::string& message) {
    io.out.WriteLine(message);
    io.out.WriteLine(CopiedLine(copied));
  };

  // The sources: a file, a directory (all its files) or a pattern. Hidden and
  // system files are copied only when named, as DOS does.
  std::string pattern = operands[0];
  bool wildcard = HasWildcard(LastPart(pattern));
  std::vector<dos::FindEntry> sources;
  std::filesystem::path sourceHost;
  try {
    if (!wildcard) {
      const dos::ResolvedPath named = dos_.Resolve(pattern);
      if (named.exists && named.isDirectory) {
        pattern =
            (pattern.ends_with('\\') || pattern.ends_with(':') ? pattern : pattern + "\\") + "*.*";
        wildcard = true;
      }
    }
    const std::uint16_t mask = wildcard ? 0 : dos::kAttrHidden | dos::kAttrSystem;
    sources = dos_.Find(pattern, mask);
    if (!sources.empty()) sourceHost = dos_.HostPath(DirectorySpec(TypedDirectory(pattern)));
  } catch (const DosError& error) {
    const bool missing = error.number == dos::kFileNotFound || error.number == dos::kPathNotFound ||
                         error.number == dos::kBadFileName;
    fail(missing ? "File not found" : Message(error, pattern, false));
    return;
  }
  if (sources.empty()) {
    fail("File not found");
    return;
  }

  // The destination: a directory (the copies keep their host names), a file
  // name (created as typed; several sources are joined into it), or a pattern.
  std::string destination = operands.size() > 1 ? operands[1] : std::string(".");
  const bool namedAsDirectory = destination.ends_with('\\') || destination.ends_with('/');
  if (destination.ends_with(':')) destination += ".";
  dos::ResolvedPath target;
  const bool renaming = HasWildcard(LastPart(destination));
  try {
    target = dos_.Resolve(renaming ? DirectorySpec(TypedDirectory(destination))
                                   : DirectorySpec(destination));
  } catch (const DosError& error) {
    fail(error.number == dos::kPathNotFound ? "Invalid directory"
                                            : Message(error, destination, true));
    return;
  }
  const bool intoDirectory = renaming || (target.exists && target.isDirectory);
  if (!intoDirectory && namedAsDirectory) {
    fail("Invalid directory");
    return;
  }
  const std::string prefix = TypedDirectory(pattern);
  // The host file of a source. A link that leads off the drive is listed as a
  // file of its own, but it is not read through (75), as when it is named.
  auto sourceFile = [&](const dos::FindEntry& entry) {
    const std::filesystem::path host = sourceHost / entry.hostName;
    if (IsLink(host)) (void)dos_.Resolve(prefix + entry.name);
    return host;
  };

  try {
    if (!intoDirectory && sources.size() > 1) {
      std::vector<std::filesystem::path> joined;
      for (const dos::FindEntry& entry : sources) {
        const std::filesystem::path host = sourceFile(entry);
        if (SameHostFile(host, target.host)) continue;  // its old content is gone by then
        io.out.WriteLine(prefix + entry.name);
        joined.push_back(host);
      }
      if (joined.empty()) {
        fail("File cannot be copied onto itself");
        return;
      }
      CopyHostFiles(joined, target.host);
      copied = 1;
    } else {
      for (const dos::FindEntry& entry : sources) {
        const std::filesystem::path host = sourceFile(entry);
        std::filesystem::path to = target.host;
        if (renaming) {
          to = dos_.Resolve(TypedDirectory(destination) +
                            ApplyPattern(entry.name, LastPart(destination)))
                   .host;
        } else if (intoDirectory) {
          to = dos_.TargetInDirectory(target.dosPath, entry.hostName, entry.name);
        }
        if (SameHostFile(host, to)) {
          fail("File cannot be copied onto itself");
          return;
        }
        if (wildcard) io.out.WriteLine(prefix + entry.name);
        CopyHostFile(host, to);
        ++copied;
      }
    }
  } catch (const SourceError& error) {
    fail(Message(error, pattern, false));  // "... reading drive C"
    return;
  } catch (const DosError& error) {
    fail(Message(error, destination, true));
    return;
  }
  io.out.WriteLine(CopiedLine(copied));
}

}  // namespace quorv
