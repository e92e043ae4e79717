// preva: installs the suite's companion programs into the install directory
// ($QUORV_HOME, else $XDG_DATA_HOME/quorv, else ~/.local/share/quorv), where
// every drive shows them as \QUORV.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "companions/preva/Install.h"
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
         "  --from DIR   take the programs from DIR (default: preva's own directory)\n"
         "  --help       show this text\n"
         "  --version    show the version\n";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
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
      std::cerr << "preva: unknown argument: " << argument << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  std::error_code error;
  if (from.empty()) from = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (from.empty()) {
    std::cerr << "preva: cannot tell where the programs are; use --from DIR\n";
    return 1;
  }

  const std::filesystem::path installDir = quorv::dos::LoadDriveMap().installDir;
  try {
    const quorv::preva::InstallReport report = quorv::preva::Install(from, installDir);
    if (report.installed.empty()) {
      std::cerr << "preva: no programs found in " << from.string() << "\n";
      return 1;
    }
    std::cout << "Installed in " << installDir.string() << ": " << Joined(report.installed) << "\n";
    if (!report.missing.empty())
      std::cout << "Not found in " << from.string() << ": " << Joined(report.missing) << "\n";
  } catch (const quorv::DosError& failure) {
    std::cerr << "preva: cannot install into " << installDir.string() << ": "
              << quorv::dos::ErrorDescription(failure.number) << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& failure) {
    std::cerr << "preva: cannot install into " << installDir.string() << ": "
              << failure.code().message() << "\n";
    return 1;
  }
  return 0;
}
