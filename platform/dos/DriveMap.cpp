/*
 * Builds the table of five emulated drives (host directory and volume label each) plus the install
 * directory, from environment variables, then a drives.conf file, then built-in defaults.
 * LoadDriveMap sets the defaults and lets each QUORV_DRIVE_/QUORV_LABEL_ variable override one
 * slot, marking it fixed. ApplyDrivesConf then writes only slots left unfixed, so the environment
 * beats the file. Every configured path goes through DrivePath and ExpandHome, and every label
 * through NormalizeLabel.
 */
#include "platform/dos/DriveMap.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorv::dos {

namespace {

// Folds lower case to upper and counts from 'A', so 'c' and 'C' give 1... 2. A letter outside A–E
// gives an index past the array, and the at() calls in Root and Label then throw
// std::out_of_range.
std::size_t IndexOf(char letter) {
  const char upper =
      (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  return static_cast<std::size_t>(upper - kFirstDrive);
}

const char* Env(const std::string& name) {
  return std::getenv(name.c_str());
}

// An all-blank string becomes empty rather than a one-character slice.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A configured drive directory: absolute, or below home; anything else is no disk.
std::filesystem::path DrivePath(std::string_view value, const std::filesystem::path& home) {
  // "~/dos" with home /home/u gives /home/u/dos; a relative "dos", or "~" while home is empty,
  // gives the empty path, meaning no disk.
  if (value.empty()) return {};
  std::filesystem::path path = ExpandHome(value, home);
  return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeDirectory() {
  const char* home = Env("HOME");
  // An empty HOME counts as unset, so drive C: and the home-based fallbacks stay empty.
  return home && *home ? std::filesystem::path(home) : std::filesystem::path{};
}

// An XDG base directory: the variable when it holds an absolute path, else home/fallback.
std::filesystem::path XdgDirectory(const char* variable, const std::filesystem::path& home,
                                   const char* fallback) {
  const char* value = Env(variable);
  // A relative value is ignored and the home fallback is used instead.
  if (value && *value && std::filesystem::path(value).is_absolute()) return value;
  return home.empty() ? std::filesystem::path{} : home / fallback;
}

}  // namespace

std::filesystem::path ExpandHome(std::string_view value, const std::filesystem::path& home) {
  for (const std::string_view prefix : {"~", "$HOME", "${HOME}"}) {
    if (!value.starts_with(prefix)) continue;
    const std::string_view rest = value.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/') continue;  // "~user", "$HOMEDIR": not home
    if (home.empty()) return {};
    // Leading slashes are skipped because joining an absolute "/games" onto home would replace
    // home entirely; "~//games" still gives home/games.
    const std::size_t below = rest.find_first_not_of('/');
    return below == std::string_view::npos ? home
                                           : home / std::filesystem::path(rest.substr(below));
  }
  return std::filesystem::path(value);
}

bool IsDriveLetter(char letter) {
  return (letter >= 'A' && letter <= kLastDrive) || (letter >= 'a' && letter <= 'e');
}

std::filesystem::path& DriveMap::Root(char letter) {
  return roots.at(IndexOf(letter));
}
const std::filesystem::path& DriveMap::Root(char letter) const {
  return roots.at(IndexOf(letter));
}
std::string& DriveMap::Label(char letter) {
  return labels.at(IndexOf(letter));
}
const std::string& DriveMap::Label(char letter) const {
  return labels.at(IndexOf(letter));
}

std::string NormalizeLabel(std::string_view label) {
  std::string normalized;
  for (char c : Trim(label)) {
    // The limit counts kept characters, so dropped ones do not use it up: "my disk.v2" becomes "MY
    // DISKV2".
    if (normalized.size() == 11) break;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) continue;
    if (std::string_view("*?/\\|.,;:+=<>[]\"").find(c) != std::string_view::npos) continue;
    normalized += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // Trimming again removes spaces left at the end by the 11-character cut; inner spaces stay.
  return std::string(Trim(normalized));
}

void ApplyDrivesConf(std::string_view text, const std::filesystem::path& home, DriveMap& map,
                     const std::array<bool, kDriveCount>& rootFixed,
                     const std::array<bool, kDriveCount>& labelFixed) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::string_view content = line;
    // The comment is cut before '=' is searched, so a '#' inside a value also ends it.
    content = Trim(content.substr(0, content.find('#')));
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) continue;
    // Keys are upper-cased, so "c=" and "label_c=" match too; a later line for the same key
    // overwrites an earlier one.
    const std::string key = [&] {
      std::string k(Trim(content.substr(0, equals)));
      for (char& c : k) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      return k;
    }();
    const std::string_view value = Trim(content.substr(equals + 1));
    if (key.size() == 1 && IsDriveLetter(key[0])) {
      // A set but empty value still stores the empty path, making the drive one without a disk.
      if (!rootFixed[IndexOf(key[0])]) map.Root(key[0]) = DrivePath(value, home);
    } else if (key.size() == 7 && key.starts_with("LABEL_") && IsDriveLetter(key[6])) {
      if (!labelFixed[IndexOf(key[6])]) map.Label(key[6]) = NormalizeLabel(value);
    }
  }
}

DriveMap LoadDriveMap() {
  const std::filesystem::path home = HomeDirectory();
  DriveMap map;
  // Defaults go in first so that environment and file entries can overwrite them.
  map.Root('C') = home;
  map.Root('D') = "/";

  std::array<bool, kDriveCount> rootFixed{};
  std::array<bool, kDriveCount> labelFixed{};
  for (char letter = kFirstDrive; letter <= kLastDrive; ++letter) {
    const std::size_t i = IndexOf(letter);
    // A variable that is set but empty still counts and fixes the slot, so the file cannot
    // override it.
    if (const char* value = Env(std::string("QUORV_DRIVE_") + letter)) {
      map.Root(letter) = DrivePath(Trim(value), home);
      rootFixed[i] = true;
    }
    if (const char* value = Env(std::string("QUORV_LABEL_") + letter)) {
      map.Label(letter) = NormalizeLabel(value);
      labelFixed[i] = true;
    }
  }

  const std::filesystem::path config = XdgDirectory("XDG_CONFIG_HOME", home, ".config");
  if (!config.empty()) {
    // A missing or unreadable file leaves the stream false and is skipped without an error.
    std::ifstream file(config / "quorv" / "drives.conf", std::ios::binary);
    if (file) {
      std::ostringstream text;
      text << file.rdbuf();
      ApplyDrivesConf(text.str(), home, map, rootFixed, labelFixed);
    }
  }

  if (const char* quorvHome = Env("QUORV_HOME"); quorvHome && *quorvHome) {
    // A relative QUORV_HOME leaves installDir empty rather than falling back to the XDG location.
    map.installDir = DrivePath(quorvHome, home);
  } else {
    const std::filesystem::path data = XdgDirectory("XDG_DATA_HOME", home, ".local/share");
    if (!data.empty()) map.installDir = data / "quorv";
  }
  return map;
}

}  // namespace quorv::dos
