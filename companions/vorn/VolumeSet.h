#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The pieces of a file copied across several disks: volumes NAME.001,
// NAME.002 ... holding the file's bytes in order, and NAME.VRN, the list that
// tells how to join them back.
namespace quorv::vorn {

// A 3.5-inch high-density disk: 2,847 of its sectors of 512 bytes hold files.
inline constexpr std::uint64_t kFloppyBytes = 1'457'664;
inline constexpr int kMaxVolumes = 999;

// What NAME.VRN holds.
struct Manifest {
  std::string name;  // the original file's own (host) name
  std::uint64_t size = 0;
  std::uint64_t volumeSize = kFloppyBytes;
  int count = 0;
  std::uint32_t crc = 0;  // CRC-32 of the whole file
  bool operator==(const Manifest&) const = default;
};

// A failure with the message VORN shows.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of NAME.VRN, lines ended by CR LF, and reading it back (Failure
// when it is not a volume list).
std::string ManifestText(const Manifest& manifest);
Manifest ParseManifest(std::string_view text);

// Volumes needed for a file: at least one, so that an empty file joins back too.
int VolumeCount(std::uint64_t size, std::uint64_t volumeSize);
// Bytes of volume `number` (from 1).
std::uint64_t VolumeBytes(const Manifest& manifest, int number);
// "BIG.001" for base "BIG" and number 1.
std::string VolumeName(std::string_view base, int number);

// The volume size an option asks for: "/F:360", "/F:720", "/F:1200",
// "/F:1440" (disks by their size in KB; the bytes they hold for files) or
// "/S:bytes" (1024 or more).
std::optional<std::uint64_t> VolumeSizeOption(std::string_view option);

// CRC-32 (the polynomial of zip and PNG), continued from crc.
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);

}  // namespace quorv::vorn
