// preva: installs the suite's companion programs into the install directory
// ($QUORV_HOME, else $XDG_DATA_HOME/quorv, else ~/.local/share/quorv), where
// every drive shows them as \QUORV.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "companions/preva/Install.h"
#include "platform/ShownText.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DriveMap.h"

namespace {

constexpr std::string_view kVersion = QUORV_VERSION;

void Usage(std::ostream& out) {
  out << "Usage: preva [--from DIR]\n"
         "Installs the companion programs (ZR.EXE, QUELMA.EXE and the others that\n"
         "exist) into the install directory shown as \\QUORV on every drive:\n"
         "$QUORV_HOME, else $XDG_DATA_HOME/quorv, else ~/.local/share/quorv.\n"
         "Running it again upgrades the programs in place; COLOROPT.DAT,\n"
         "SORTOPT.DAT and other files there are kept.\n"
         "\n"
         "  --from DIR   take the programs from DIR (default:\n"
         "               " QUORV_COMPANION_DIR
         " beside preva when installed,\n"
         "               else preva's own directory)\n"
         "  --help       show this text\n"
         "  --version    show the version\n";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Where the companions are: in the libexec directory of the prefix preva is
// installed under (they are no commands of their own), else beside preva as in
// a build tree. The installed place comes first, so that an unrelated program
// called zr in the same bin directory is never taken for ours.
std::filesystem::path DefaultSource() {
  std::error_code error;
  const std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (self.empty()) return {};
  const std::filesystem::path installed = (self / QUORV_COMPANION_DIR).lexically_normal();
  if (std::filesystem::exists(installed / "zr", error)) return installed;
  return self;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path from;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      Usage(std::cout);
      return 0;
    }
    if (argument == "--version") {
      std::cout << "preva " << kVersion << "\n";
      return 0;
    }
    if (argument == "--from" && i + 1 < argc) {
      from = argv[++i];
    } else if (argument.starts_with("--from=")) {
      from = std::string(argument.substr(7));
    } else {
      std::cerr << "preva: unknown argument: " << quorv::ShownText(argument) << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  if (from.empty()) from = DefaultSource();
  if (from.empty()) {
    std::cerr << "preva: cannot tell where the programs are; use --from DIR\n";
    return 1;
  }

  const std::filesystem::path installDir = quorv::dos::LoadDriveMap().installDir;
  if (installDir.empty()) {
    std::cerr << "preva: the install directory is unknown: set QUORV_HOME to an absolute path "
                 "(or one starting with ~/), or HOME\n";
    return 1;
  }
  try {
    const quorv::preva::InstallReport report = quorv::preva::Install(from, installDir);
    if (report.installed.empty()) {
      std::cerr << "preva: no programs found in " << quorv::ShownText(from.native()) << "\n";
      return 1;
    }
    std::cout << "Installed in " << quorv::ShownText(installDir.native()) << ": "
              << Joined(report.installed) << "\n";
    // QUORV.EXE and TREVALIN.EXE are programs of the wider suite that this one
    // does not build; their absence is expected and only mentioned.
    std::vector<std::string> missing, wider;
    for (const std::string& name : report.missing)
      (name == "QUORV.EXE" || name == "TREVALIN.EXE" ? wider : missing).push_back(name);
    if (!missing.empty())
      std::cout << "Not found in " << quorv::ShownText(from.native()) << ": " << Joined(missing)
                << "\n";
    if (!wider.empty())
      std::cout << "Not part of this suite (the exit menu restarts Zentrel instead): "
                << Joined(wider) << "\n";
  } catch (const quorv::DosError& failure) {
    std::cerr << "preva: cannot install into " << quorv::ShownText(installDir.native()) << ": "
              << quorv::dos::ErrorDescription(failure.number) << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& failure) {
    std::cerr << "preva: cannot install into " << quorv::ShownText(installDir.native()) << ": "
              << failure.code().message() << "\n";
    return 1;
  }
  return 0;
}
