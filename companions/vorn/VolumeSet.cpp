/*
 * Writes and reads the volume list, and computes the volume layout and the checksum that copying
 * and joining both rely on. VolumeCount and VolumeBytes split a size into equal volumes with a
 * shorter last one. ParseManifest checks a list against VolumeCount, and Crc32 can be fed chunk by
 * chunk.
 */
#include "companions/vorn/VolumeSet.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace quorv::vorn {
namespace {

// The first line of every list; ParseManifest refuses text without it.
constexpr std::string_view kHeader = "VORN LCOPY 1";

// Built once, on the first call of Crc32.
std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

template <typename Number>
Number ParseNumber(std::string_view text, int base = 10) {
  Number value{};
  // The whole text must be a number: "12x", "" or a value too large for Number throws Failure.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw Failure("damaged volume list: \"" + std::string(text) + "\"");
  return value;
}

}  // namespace

std::string ManifestText(const Manifest& m) {
  char crc[9];
  // Eight upper-case hex digits plus the terminator; ParseManifest reads them back in base 16.
  std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(m.crc));
  return std::string(kHeader) + "\r\nName " + m.name + "\r\nSize " + std::to_string(m.size) +
         "\r\nVolume " + std::to_string(m.volumeSize) + "\r\nCount " + std::to_string(m.count) +
         "\r\nCRC32 " + crc + "\r\n";
}

Manifest ParseManifest(std::string_view text) {
  Manifest m;
  bool header = false, name = false, size = false, volume = false, count = false, crc = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Lines may end in LF or CR LF, and a last line without either is still read.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line == kHeader) {
      header = true;
      continue;
    }
    // The line splits at the first space only, so a name may contain spaces. Lines without a space
    // and unknown keys are passed over, and a repeated key keeps its last value.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = line.substr(blank + 1);
    if (key == "Name") {
      m.name = std::string(value);
      name = !m.name.empty();
    } else if (key == "Size") {
      m.size = ParseNumber<std::uint64_t>(value);
      size = true;
    } else if (key == "Volume") {
      m.volumeSize = ParseNumber<std::uint64_t>(value);
      // A zero volume size counts as absent, which also keeps VolumeCount from dividing by zero
      // below.
      volume = m.volumeSize > 0;
    } else if (key == "Count") {
      m.count = ParseNumber<int>(value);
      count = true;
    } else if (key == "CRC32") {
      m.crc = ParseNumber<std::uint32_t>(value, 16);
      crc = true;
    }
  }
  if (!(header && name && size && volume && count && crc))
    throw Failure("not a volume list of VORN LCOPY");
  if (m.count != VolumeCount(m.size, m.volumeSize))
    throw Failure("damaged volume list: the count does not match the sizes");
  return m;
}

int VolumeCount(std::uint64_t size, std::uint64_t volumeSize) {
  if (size == 0) return 1;
  // Rounds up: a size of 1000 with volumes of 400 needs 3.
  const std::uint64_t count = (size + volumeSize - 1) / volumeSize;
  // The count is clamped to kMaxVolumes + 1, so a count that is too large stays above the limit
  // while still fitting in an int.
  return count > static_cast<std::uint64_t>(kMaxVolumes) + 1 ? kMaxVolumes + 1
                                                             : static_cast<int>(count);
}

std::uint64_t VolumeBytes(const Manifest& m, int number) {
  // Volumes past the end give 0; with a size of 1000 and volumes of 400, volume 3 holds 200 bytes.
  const std::uint64_t before = static_cast<std::uint64_t>(number - 1) * m.volumeSize;
  if (before >= m.size) return 0;
  return std::min(m.volumeSize, m.size - before);
}

std::string VolumeName(std::string_view base, int number) {
  char digits[8];
  // At least three digits, so 12 gives "BIG.012".
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string(base) + "." + digits;
}

std::optional<std::uint64_t> VolumeSizeOption(std::string_view option) {
  if (option.size() < 4 || option[0] != '/' || option[2] != ':') return std::nullopt;
  // This lets /s: and /f: work as well as /S: and /F:.
  const char kind = static_cast<char>(option[1] & ~0x20);  // upper case
  const std::string_view value = option.substr(3);
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (kind == 'S') {
    // "/S:1023" is refused and "/S:1024" is accepted.
    if (number < 1024) return std::nullopt;
    return number;
  }
  if (kind != 'F') return std::nullopt;
  switch (number) {
    case 360:
      return 362'496;
    case 720:
      return 730'112;
    case 1200:
      return 1'213'952;
    case 1440:
      return kFloppyBytes;
    default:
      return std::nullopt;
  }
}

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  static const std::array<std::uint32_t, 256> kTable = CrcTable();
  // Inverting before and after lets one call's result be passed back in: Crc32(Crc32(0, "ab"),
  // "cd") equals Crc32(0, "abcd").
  crc = ~crc;
  for (const char ch : bytes)
    crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace quorv::vorn
