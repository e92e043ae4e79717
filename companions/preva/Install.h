#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::preva {

// A program of the suite: its installed (plain) name and its name in \QUORV.
struct Companion {
  std::string_view programName;
  std::string_view dosName;
};

inline constexpr std::array<Companion, 8> kCompanions{{
    {"zr", "ZR.EXE"},
    {"quelma", "QUELMA.EXE"},
    {"mavo", "MAVO.EXE"},
    {"kordalis", "KORDALIS.EXE"},
    {"vorn", "VORN.EXE"},
    {"salvorn", "SALVORN.EXE"},
    {"quorv", "QUORV.EXE"},
    {"trevalin", "TREVALIN.EXE"},
}};

struct InstallReport {
  std::vector<std::string> installed;  // DOS names put into the install directory
  std::vector<std::string> missing;    // DOS names with no program to take them from
};

// Puts every companion found in `from` (as its plain name, or already under
// its DOS name) into the install directory under its DOS name, creating the
// directory first. Each program is copied to a temporary name and renamed, so
// running it again upgrades in place; nothing else in the directory (the
// option files COLOROPT.DAT and SORTOPT.DAT among it) is touched. Throws
// DosError or std::filesystem::filesystem_error when something cannot be
// written.
InstallReport Install(const std::filesystem::path& from, const std::filesystem::path& installDir);

}  // namespace quorv::preva
