/*
 * Builds MAVO's twelve-line report. ReportLines takes QUELMA's first four lines for the disk, then
 * the memory line, the host line and six labelled lines. Labelled and the host line pass their
 * values through Cleaned. Report gets the current drive's geometry, which is zeros on a DosError,
 * and joins the lines with CR LF.
 */
#include "companions/mavo/MavoReport.h"

#include <cctype>

#include "platform/dos/Dos.h"
#include "quelma/QuelmaReport.h"

namespace quorv::mavo {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// The label is padded or cut to 12 columns and the value cleaned to the remaining 24, so
// "Processor" gets three blanks.
std::string Labelled(std::string_view label, std::string_view value) {
  std::string line(label);
  line.resize(12, ' ');
  return line + Cleaned(value, kLineWidth - line.size());
}

void Remove(std::string& text, std::string_view word) {
  // Searches from the start each time, removing every occurrence.
  for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.erase(at, word.size());
}

// 16705916928 bytes is 15932 MB, giving "Memory (MB)  15932". Past 999999 MB, which would need
// seven digits, the figure switches to GB.
std::string MemoryLine(std::uint64_t bytes) {
  std::uint64_t amount = bytes / kMegabyte;
  std::string label = "Memory (MB) ";
  if (amount > 999999) {
    amount /= 1024;
    label = "Memory (GB) ";
  }
  std::string number = std::to_string(amount);
  if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
  return label + number;
}

// The current drive's figures; 0 for a drive without a disk.
dos::DiskGeometry CurrentDisk(const dos::Dos& dos) {
  try {
    return dos.DiskFree(dos.CurrentDrive());
  } catch (const DosError&) {
    return {};
  }
}

}  // namespace

std::string Cleaned(std::string_view text, std::size_t width) {
  std::string cleaned;
  for (const char ch : text) {
    // Control bytes, bytes from 127 up, commas and double quotes all become blanks.
    const bool printable = ch >= 32 && ch < 127 && ch != ',' && ch != '"';
    const char c = printable ? ch : ' ';
    // Drops leading blanks and repeats, so "a,\tb" becomes "a b".
    if (c == ' ' && (cleaned.empty() || cleaned.back() == ' ')) continue;
    cleaned += c;
  }
  // Cutting can leave a trailing blank, which the next loop trims.
  if (cleaned.size() > width) cleaned.resize(width);
  while (!cleaned.empty() && cleaned.back() == ' ') cleaned.pop_back();
  return cleaned;
}

std::vector<std::string> ReportLines(const MachineFacts& facts, const dos::DiskGeometry& disk) {
  std::vector<std::string> lines;
  const quelma::DiskFreeRecord record{disk.totalClusters, disk.freeClusters, disk.sectorsPerCluster,
                                      disk.bytesPerSector};
  // Only the four counts are passed on.
  const std::string quelma = quelma::Report(record, quelma::FreeBytes(record));
  std::size_t at = 0;
  // Each of the first four lines ends at its CR LF; the rest of QUELMA's report is dropped.
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = quelma.find("\r\n", at);
    lines.push_back(quelma.substr(at, end - at));
    at = end + 2;
  }
  lines.push_back(MemoryLine(facts.memoryTotal));
  // Not labelled like the others; cleaned to the whole line width.
  lines.push_back(Cleaned("Host " + facts.hostName, kLineWidth));

  std::string processor = facts.processor;
  // "Intel(R) Core(TM) i7 CPU" becomes "Intel Core i7"; an empty result falls back on the machine
  // type below.
  for (std::string_view noise : {"(R)", "(r)", "(TM)", "(tm)", " CPU", " Processor"})
    Remove(processor, noise);
  lines.push_back(Labelled("Processor", processor.empty() ? facts.machine : processor));
  lines.push_back(Labelled("Processors", std::to_string(facts.processors)));
  // Whole megabytes, rounded down.
  lines.push_back(Labelled("Memory free", std::to_string(facts.memoryFree / kMegabyte) + " MB"));
  lines.push_back(Labelled("System", facts.system.empty() ? "unknown" : facts.system));
  lines.push_back(Labelled("Machine", facts.machine.empty() ? "unknown" : facts.machine));
  lines.push_back(Labelled("Terminal", facts.terminal.empty() ? "none" : facts.terminal));
  return lines;
}

std::string Report(const dos::Dos& dos, const MachineFacts& facts) {
  std::string text;
  for (const std::string& line : ReportLines(facts, CurrentDisk(dos))) text += line + "\r\n";
  return text;
}

}  // namespace quorv::mavo
