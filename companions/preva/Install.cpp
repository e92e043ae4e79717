/*
 * Copies each program in kCompanions found in a source directory into the install directory under
 * its DOS name, and records it as installed or missing. SourceOf picks the file to copy.
 */
#include "companions/preva/Install.h"

#include "platform/command/FileCopy.h"

namespace quorv::preva {
namespace {

std::filesystem::path SourceOf(const std::filesystem::path& from, const Companion& companion) {
  // The plain name is tried before the DOS name, and a filesystem error counts as absent.
  for (const std::string_view name : {companion.programName, companion.dosName}) {
    const std::filesystem::path candidate = from / name;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return {};
}

}  // namespace

InstallReport Install(const std::filesystem::path& from, const std::filesystem::path& installDir) {
  std::filesystem::create_directories(installDir);
  InstallReport report;
  for (const Companion& companion : kCompanions) {
    const std::filesystem::path source = SourceOf(from, companion);
    if (source.empty()) {
      report.missing.emplace_back(companion.dosName);
      continue;
    }
    const std::filesystem::path target = installDir / companion.dosName;
    // The copy is skipped when source and target are the same file, as when the source directory
    // is the install directory.
    if (!SameHostFile(source, target)) CopyHostFile(source, target);
    report.installed.emplace_back(companion.dosName);
  }
  return report;
}

}  // namespace quorv::preva
