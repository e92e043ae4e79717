#include "companions/zr/ZrListing.h"

#include <array>
#include <cstdio>

#include "platform/dos/Dos.h"

namespace quorv::zr {
namespace {

constexpr std::string_view kDirMarker =
    "\x11"
    "DIR\x10";
constexpr std::size_t kSummaryWidth = 21;

// A size in the 10 columns it has: plain digits with at least one blank in
// front, or a whole number of KB, MB or GB for very large files.
std::string SizeText(std::uint64_t size) {
  static constexpr std::array<char, 4> kUnits{'\0', 'K', 'M', 'G'};
  char text[24];
  for (std::size_t unit = 0; unit < kUnits.size(); ++unit) {
    if (unit == 0) {
      std::snprintf(text, sizeof text, "%10llu", static_cast<unsigned long long>(size));
    } else {
      std::snprintf(text, sizeof text, "%9llu%c", static_cast<unsigned long long>(size),
                    kUnits[unit]);
    }
    if (std::string_view(text).size() <= 10 && text[0] == ' ') return text;
    size = (size + 1023) / 1024;
  }
  return std::string(text).substr(0, 10);
}

std::string AttributeText(std::uint8_t attributes) {
  std::string text = "----";
  if (attributes & dos::kAttrArchive) text[0] = 'A';
  if (attributes & dos::kAttrHidden) text[1] = 'H';
  if (attributes & dos::kAttrReadOnly) text[2] = 'R';
  if (attributes & dos::kAttrSystem) text[3] = 'S';
  return text;
}

}  // namespace

std::string ListingLine(const dos::FindEntry& entry) {
  std::string line;
  line.reserve(kLineWidth);
  if (entry.IsDirectory()) {
    line += kDirMarker;
    line += "     ";
    line += entry.name;
    line.resize(22, ' ');
  } else {
    line += entry.name;
    line.resize(12, ' ');
    line += SizeText(entry.size);
  }
  const dos::DosDateTime& t = entry.modified;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, " %02d-%02d-%04d %02d:%02d   ", t.month % 100, t.day % 100,
                t.year % 10000, t.hour % 100, t.minute % 100);
  line += stamp;
  line += AttributeText(entry.attributes);
  line.resize(kLineWidth, ' ');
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
  std::string out;
  out.reserve((entries.size() + 1) * (kLineWidth + 2));
  std::uint64_t total = 0;
  for (const dos::FindEntry& entry : entries) {
    out += ListingLine(entry);
    out += "\r\n";
    if (!entry.IsDirectory()) total += entry.size;
  }
  out += SummaryLine(total);
  out += "\r\n";
  return out;
}

}  // namespace quorv::zr
