#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorv::dos {

inline constexpr char kFirstDrive = 'A';
inline constexpr char kLastDrive = 'E';
inline constexpr int kDriveCount = kLastDrive - kFirstDrive + 1;

// True for 'A'-'E' (either case).
bool IsDriveLetter(char letter);

// Which host directory each drive shows, its volume label, and the install
// directory shown as \QUORV on every drive.
struct DriveMap {
  // Host directory per drive, index 0 = A:. An empty path is a drive without
  // a disk. A path that is missing or not a directory when used also
  // behaves as a drive without a disk (error 71).
  std::array<std::filesystem::path, kDriveCount> roots;
  // Volume label per drive (at most 11 characters, upper case); "" = none.
  std::array<std::string, kDriveCount> labels;
  // $QUORV_HOME, else $XDG_DATA_HOME/quorv, else ~/.local/share/quorv.
  std::filesystem::path installDir;

  std::filesystem::path& Root(char letter);
  const std::filesystem::path& Root(char letter) const;
  std::string& Label(char letter);
  const std::string& Label(char letter) const;
};

// Reads the drive settings, first match wins:
//   1. environment QUORV_DRIVE_A .. QUORV_DRIVE_E (an empty value = no disk),
//      QUORV_LABEL_A .. QUORV_LABEL_E;
//   2. $XDG_CONFIG_HOME/quorv/drives.conf (default ~/.config/quorv/drives.conf):
//      lines "C=/path" and "LABEL_C=NAME"; "#" starts a comment; blanks
//      around keys and values are ignored; "C=" means no disk;
//   3. defaults: C: = $HOME, D: = /, A:, B:, E: without disk, no labels.
// Paths must be absolute or start with the home directory (see ExpandHome);
// anything else makes the drive one without a disk. Never throws: a missing or unreadable file is
// simply not used.
DriveMap LoadDriveMap();

// Applies the lines of a drives.conf text to map (for entries not already
// fixed by the environment; see LoadDriveMap). home expands "~/".
void ApplyDrivesConf(std::string_view text, const std::filesystem::path& home, DriveMap& map,
                     const std::array<bool, kDriveCount>& rootFixed = {},
                     const std::array<bool, kDriveCount>& labelFixed = {});

// A configured path with the home directory written as "~", "$HOME" or
// "${HOME}" (alone or before a "/") in front, as a path below home; an empty
// path when home is empty. Any other text is the path as written.
std::filesystem::path ExpandHome(std::string_view value, const std::filesystem::path& home);

// Label text as DOS keeps it: upper case, at most 11 characters, characters
// a label cannot hold dropped.
std::string NormalizeLabel(std::string_view label);

}  // namespace quorv::dos
