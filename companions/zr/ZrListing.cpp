#include "companions/zr/ZrListing.h"

#include <array>
#include <cstring>

#include "platform/dos/AttributeText.h"
#include "platform/dos/Dos.h"

namespace quorv::zr {
namespace {

constexpr std::string_view kDirMarker =
    "\x11"
    "DIR\x10";
constexpr std::size_t kSummaryWidth = 21;

// Writes n as digits right-aligned in width columns, blanks in front.
void PutRight(char* out, std::size_t width, std::uint64_t n) {
  std::size_t at = width;
  do {
    out[--at] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 && at > 0);
  std::memset(out, ' ', at);
}

std::size_t DigitCount(std::uint64_t n) {
  std::size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// A size in the 10 columns it has: plain digits with at least one blank in
// front, or a whole number of KB, MB or GB for very large files.
void PutSize(char* out, std::uint64_t size) {
  static constexpr std::array<char, 4> kUnits{'\0', 'K', 'M', 'G'};
  for (std::size_t unit = 0; unit < kUnits.size(); ++unit) {
    const std::size_t width = unit == 0 ? 10 : 9;
    if (DigitCount(size) < width) {
      PutRight(out, width, size);
      if (unit != 0) out[9] = kUnits[unit];
      return;
    }
    if (unit + 1 < kUnits.size()) size = (size + 1023) / 1024;
  }
  // Too large even in GB: the first ten characters of the figure and its unit.
  char text[24];
  const std::size_t count = DigitCount(size);
  PutRight(text, count, size);
  text[count] = kUnits.back();
  std::memcpy(out, text, 10);
}

void PutTwo(char* out, int n) {
  out[0] = static_cast<char>('0' + n / 10 % 10);
  out[1] = static_cast<char>('0' + n % 10);
}

// Writes the kLineWidth characters of an entry's line.
void PutLine(char* out, const dos::FindEntry& entry) {
  std::memset(out, ' ', kLineWidth);
  if (entry.IsDirectory()) {
    std::memcpy(out, kDirMarker.data(), kDirMarker.size());
    entry.name.copy(out + 10, 12);
  } else {
    entry.name.copy(out, 12);
    PutSize(out + 12, entry.size);
  }
  // " MM-DD-YYYY HH:MM   " from column 23, then the attributes.
  const dos::DosDateTime& t = entry.modified;
  char* stamp = out + 23;
  PutTwo(stamp, t.month % 100);
  stamp[2] = '-';
  PutTwo(stamp + 3, t.day % 100);
  stamp[5] = '-';
  PutTwo(stamp + 6, t.year % 10000 / 100);
  PutTwo(stamp + 8, t.year % 100);
  PutTwo(stamp + 11, t.hour % 100);
  stamp[13] = ':';
  PutTwo(stamp + 14, t.minute % 100);
  dos::PutAttributeText(out + 42, entry.attributes);
}

}  // namespace

std::string ListingLine(const dos::FindEntry& entry) {
  std::string line(kLineWidth, ' ');
  PutLine(line.data(), entry);
  return line;
}

std::string SummaryLine(std::uint64_t totalBytes) {
  static constexpr std::array<std::string_view, 5> kUnits{" bytes", " KB", " MB", " GB", " TB"};
  std::string figure;
  std::uint64_t value = totalBytes;
  for (const std::string_view unit : kUnits) {
    figure = std::to_string(value) + std::string(unit);
    if (figure.size() + 6 <= kSummaryWidth) break;  // "Total" and at least one blank
    value = (value + 1023) / 1024;
  }
  return "Total" + std::string(kSummaryWidth - 5 - figure.size(), ' ') + figure;
}

std::string Listing(const dos::Dos& dos, std::string_view path) {
  const std::string pattern = dos.ListingPattern(path);
  const std::vector<dos::FindEntry> entries =
      dos.Find(pattern, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory);
  constexpr std::size_t kLine = kLineWidth + 2;
  std::string out(entries.size() * kLine, ' ');
  char* at = out.data();
  std::uint64_t total = 0;
  for (const dos::FindEntry& entry : entries) {
    PutLine(at, entry);
    at[kLineWidth] = '\r';
    at[kLineWidth + 1] = '\n';
    at += kLine;
    if (!entry.IsDirectory()) total += entry.size;
  }
  out += SummaryLine(total);
  out += "\r\n";
  return out;
}

}  // namespace quorv::zr
