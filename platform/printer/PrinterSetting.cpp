/*
 * Turns a one-line printer setting into a PrinterSetting and finds the setting in force.
 * ParsePrinterSetting trims the text and then matches none, file: or command:. For file: it
 * expands a home prefix through dos::ExpandHome; for command: it splits the rest on spaces and
 * tabs. PrinterSettingInForce tries QUORV_PRINTER first, then the first meaningful line of the
 * config file, and finally PRINTER.TXT in the install directory.
 */
#include "platform/printer/PrinterSetting.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/dos/DriveMap.h"

namespace quorv {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  // Example: in "  ab " first is 2 and last is 3, so the length is 3 - 2 + 1 = 2, giving "ab".
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitOnBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // At the last word find_first_of returns npos, and min clamps it to the text's size; for "lp
    // -d" the words are "lp", "-d".
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts the same as an unset one, and both give an empty path.
  return home && *home ? std::filesystem::path(home) : std::filesystem::path{};
}

std::filesystem::path ConfigFile() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "quorv" / "printer.conf";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "quorv" / "printer.conf";
  // An empty path means there is no config file to read, so the caller goes straight to the
  // default.
  return {};
}

}  // namespace

PrinterSetting ParsePrinterSetting(std::string_view text) {
  const std::string_view setting = Trim(text);
  PrinterSetting result;
  if (setting == "none") return result;
  if (setting.starts_with("file:")) {
    // 5 is the length of "file:". A "file:" with nothing after it falls through to the throw at
    // the end.
    const std::string_view path = Trim(setting.substr(5));
    if (!path.empty()) {
      result.kind = PrinterSetting::Kind::File;
      result.file = dos::ExpandHome(path, HomeDirectory());
      if (result.file.empty())
        throw std::invalid_argument("printer file \"" + std::string(path) +
                                    "\" is in the home directory, but HOME is not set");
      return result;
    }
  } else if (setting.starts_with("command:")) {
    // 8 is the length of "command:"; the text needs no Trim because the split skips blanks. With
    // no words it falls through to the throw.
    result.command = SplitOnBlanks(setting.substr(8));
    if (!result.command.empty()) {
      result.kind = PrinterSetting::Kind::Command;
      return result;
    }
  }
  throw std::invalid_argument("printer setting not understood: \"" + std::string(setting) +
                              "\" (use file:PATH, command:PROGRAM ARGS or none)");
}

PrinterSetting PrinterSettingInForce(const std::filesystem::path& installDirectory) {
  // A variable holding only blanks is passed over rather than rejected.
  if (const char* env = std::getenv("QUORV_PRINTER"); env && !Trim(env).empty())
    return ParsePrinterSetting(env);
  if (const std::filesystem::path config = ConfigFile(); !config.empty()) {
    // A file that cannot be opened yields no lines, so the default below applies.
    std::ifstream in(config);
    for (std::string line; std::getline(in, line);) {
      const std::string_view text = Trim(line);
      // The '#' check runs after trimming, so indented comments are skipped too.
      if (text.empty() || text.front() == '#') continue;
      // Only the first meaningful line counts; any later lines are never read.
      return ParsePrinterSetting(text);
    }
  }
  PrinterSetting fallback;
  fallback.kind = PrinterSetting::Kind::File;
  fallback.file = installDirectory / "PRINTER.TXT";
  return fallback;
}

}  // namespace quorv
