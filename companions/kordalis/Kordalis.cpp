/*
 * Toggles one attribute of one file through the Dos layer and reports the result. Run checks the
 * argument count and the attribute letter, resolves the path, refuses missing files and
 * directories, flips the bit and reads the attributes back for the answer. Each refusal is an
 * Outcome with status 1 and text only on standard error.
 */
#include "companions/kordalis/Kordalis.h"

#include <cstdint>

#include "platform/dos/AttributeText.h"
#include "platform/dos/Dos.h"

namespace quorv::kordalis {
namespace {

constexpr std::string_view kUsage =
    "Usage: KORDALIS file A|H|R|S\r\n"
    "Toggles the archive, hidden, read-only or system attribute of a file and\r\n"
    "shows the attributes it then has, as A H R S or - for each.\r\n";

// Returns 0 for anything but a single known letter, so "AR", "x" or "" are all refused by Run.
std::uint8_t BitOf(std::string_view letter) {
  if (letter.size() != 1) return 0;
  switch (letter[0]) {
    case 'a':
    case 'A':
      return dos::kAttrArchive;
    case 'h':
    case 'H':
      return dos::kAttrHidden;
    case 'r':
    case 'R':
      return dos::kAttrReadOnly;
    case 's':
    case 'S':
      return dos::kAttrSystem;
    default:
      return 0;
  }
}

// Every message starts with "Error: " (or "Usage"), whose second and third
// characters can never be read as an answer.
Outcome Refused(const std::string& message) {
  return Outcome{1, {}, "Error: " + message + "\r\n"};
}

}  // namespace

Outcome Run(std::span<const std::string_view> arguments, dos::Dos& dos) {
  // A wrong argument count returns the usage text on standard error with status 1.
  if (arguments.size() != 2) return Outcome{1, {}, std::string(kUsage)};
  const std::string path(arguments[0]);
  const std::uint8_t bit = BitOf(arguments[1]);
  if (bit == 0) return Refused("not an attribute letter: " + std::string(arguments[1]));
  try {
    const dos::ResolvedPath found = dos.Resolve(path);
    if (!found.exists) return Refused("file not found - " + found.dosPath);
    if (found.isDirectory) return Refused("not a file - " + found.dosPath);
    // XOR flips only the chosen bit: with archive and read-only set and the letter R, read-only is
    // cleared and archive kept.
    dos.SetAttributes(found.dosPath, dos.Attributes(found.dosPath) ^ bit);
    // The attributes are read again rather than reusing the computed value, so the answer shows
    // what was stored.
    const std::string answer = dos::AttributeText(dos.Attributes(found.dosPath));
    return Outcome{0, answer + "  " + found.dosPath + "\r\n", {}};
  } catch (const DosError& e) {
    // A DosError from Resolve, Attributes or SetAttributes is reported with the path as the user
    // typed it.
    return Refused(dos::ErrorDescription(e.number) + " - " + path);
  }
}

}  // namespace quorv::kordalis
