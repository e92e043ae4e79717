#include "companions/vorn/Vorn.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <string>
#include <vector>

#include "companions/vorn/VolumeSet.h"
#include "platform/dos/Dos.h"

namespace quorv::vorn {

const std::string_view kUsage =
    "VORN - disk functions of the Quorv suite\r\n"
    "\r\n"
    "  VORN LCOPY [{|}]file destination [/F:kb | /S:bytes]\r\n"
    "      Copies a file too large for one disk across several: volumes NAME.001,\r\n"
    "      NAME.002 ... of one disk's size each, and NAME.VRN, which lists them.\r\n"
    "      /F: 360, 720, 1200 or 1440 (the default) for a disk of that many KB;\r\n"
    "      /S: any volume size in bytes (1024 or more).\r\n"
    "  VORN LJOIN volume [destination]\r\n"
    "      Joins the volumes of NAME.VRN (give it or any of its volumes) back into\r\n"
    "      the original file, checked against its size and CRC-32.\r\n";

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint64_t kLargestList = 4096;

std::string ToUpper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// "C:\DATA\BIG.DBF" -> "C:\DATA\" and "BIG.DBF".
std::pair<std::string, std::string> SplitDosPath(const std::string& dosPath) {
  const std::size_t slash = dosPath.find_last_of('\\');
  return {dosPath.substr(0, slash + 1), dosPath.substr(slash + 1)};
}

std::string BaseOf(const std::string& name) {
  return name.substr(0, name.find('.'));
}

std::string InDirectory(std::string dir, const std::string& name) {
  if (!dir.ends_with('\\')) dir += '\\';
  return dir + name;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// Reads the file of a DOS path, which must be an existing file.
dos::ResolvedPath ExistingFile(const dos::Dos& dos, std::string_view path) {
  dos::ResolvedPath found = dos.Resolve(path);
  if (!found.exists) throw Failure("File not found - " + found.dosPath);
  if (found.isDirectory) throw Failure("Not a file - " + found.dosPath);
  return found;
}

// Writes a file in place of `target` through a fresh temporary that takes its
// name at the end: a link of that name is replaced, never written through, a
// read-only file is refused (75), and a failure leaves the old file as it was.
template <typename Fill>
void WriteReplacing(const fs::path& target, const std::string& shown, Fill fill) {
  // A read-only file is not replaced, as COPY does not replace one.
  struct stat status {};
  if (lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_mode & S_IWUSR) == 0) {
    throw DosError(dos::kPathFileAccess, shown + " is read-only");
  }
  fs::path temporary;
  try {
    dos::DosFile file = dos::DosFile::CreateTemporary(
        target.parent_path(), target.filename().string() + ".vorn", temporary, shown);
    fill(file);
    file.Close();
    fs::rename(temporary, target);
  } catch (...) {
    if (!temporary.empty()) RemoveQuietly(temporary);
    throw;
  }
}

// Copies `bytes` bytes from one open file to another, continuing the CRC.
void CopyBytes(dos::DosFile& from, dos::DosFile& to, std::uint64_t bytes, std::uint32_t& crc) {
  while (bytes > 0) {
    const std::string chunk =
        from.ReadBlock(static_cast<std::size_t>(std::min<std::uint64_t>(bytes, kChunk)));
    if (chunk.empty()) throw Failure("the file became shorter while it was read");
    crc = Crc32(crc, chunk);
    to.Write(chunk);
    bytes -= chunk.size();
  }
}

// The disk in the destination drive, and the pieces written on it. When the
// next piece does not fit, the user is asked for the next disk; the pieces on
// the disk taken out are complete and stay there.
class Disks {
 public:
  Disks(fs::path directory, char drive, const NextDisk& nextDisk, std::ostream& out)
      : directory_(std::move(directory)), drive_(drive), nextDisk_(nextDisk), out_(out) {}

  bool CanChange() const { return static_cast<bool>(nextDisk_); }

  // Whether a piece of this size fits on the disk as it is now (true when
  // disks cannot be changed anyway: then a full disk is the failure it is).
  bool Fits(std::uint64_t bytes) const {
    if (!CanChange()) return true;
    struct statvfs disk {};
    if (statvfs(directory_.c_str(), &disk) != 0) return true;
    const std::uint64_t block = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
    const std::uint64_t needed = (bytes + block - 1) / block * block;
    if (needed > std::uint64_t{disk.f_blocks} * block)
      throw Failure("a volume of " + Grouped(bytes) + " bytes is larger than the disk in drive " +
                    drive_ + ":; choose a smaller size with /F: or /S:");
    return needed <= std::uint64_t{disk.f_bavail} * block;
  }

  // Asks for the next disk; Failure when the user cancels.
  void Change() {
    // A disk that took nothing (it was full already) is replaced by another
    // under the same number.
    if (!onThisDisk_.empty()) ++number_;
    onThisDisk_.clear();
    out_ << "Insert disk " << number_ << " in drive " << drive_ << ": and press a key";
    out_.flush();
    const bool ready = nextDisk_();
    out_ << "\r\n";
    out_.flush();
    if (!ready) throw Failure("LCOPY cancelled");
  }

  void Wrote(const fs::path& piece) { onThisDisk_.push_back(piece); }
  const std::vector<fs::path>& OnThisDisk() const { return onThisDisk_; }

 private:
  fs::path directory_;
  char drive_;
  const NextDisk& nextDisk_;
  std::ostream& out_;
  int number_ = 1;
  std::vector<fs::path> onThisDisk_;
};

// Writes one piece (a volume, or the list) onto the disk in the drive through
// WriteReplacing, asking for the next disk while it does not fit. `fill` must
// write the whole piece each time it is called.
template <typename Fill>
void WritePiece(Disks& disks, std::uint64_t bytes, const fs::path& target, const std::string& shown,
                Fill fill) {
  for (;;) {
    if (!disks.Fits(bytes)) {
      disks.Change();
      continue;
    }
    try {
      WriteReplacing(target, shown, fill);  // a piece cut short is removed there
    } catch (const DosError& error) {
      if (error.number != dos::kDiskFull || !disks.CanChange()) throw;
      disks.Change();
      continue;
    }
    disks.Wrote(target);
    return;
  }
}

int Lcopy(std::span<const std::string_view> args, dos::Dos& dos, std::ostream& out,
          const NextDisk& nextDisk) {
  if (args.size() < 2 || args.size() > 3) throw Failure("LCOPY needs a file and a destination");
  std::string sourceText(args[0]);
  if (sourceText.starts_with('{') || sourceText.starts_with('}')) sourceText.erase(0, 1);
  // "BIG." is the name BIG without an extension.
  if (sourceText.ends_with('.') && !sourceText.ends_with("..")) sourceText.pop_back();
  std::uint64_t volumeSize = kFloppyBytes;
  if (args.size() == 3) {
    const std::optional<std::uint64_t> option = VolumeSizeOption(args[2]);
    if (!option) throw Failure("Invalid switch - " + std::string(args[2]));
    volumeSize = *option;
  }

  const dos::ResolvedPath source = ExistingFile(dos, sourceText);
  const dos::ResolvedPath destination = dos.Resolve(args[1]);
  if (!destination.exists || !destination.isDirectory)
    throw Failure("Invalid directory - " + destination.dosPath);

  Manifest manifest;
  manifest.name = source.host.filename().string();
  manifest.size = fs::file_size(source.host);
  manifest.volumeSize = volumeSize;
  manifest.count = VolumeCount(manifest.size, volumeSize);
  if (manifest.count > kMaxVolumes)
    throw Failure("the file needs more than " + std::to_string(kMaxVolumes) +
                  " volumes; choose a larger size with /S:");

  const std::string base = BaseOf(SplitDosPath(source.dosPath).second);
  std::vector<std::string> names;
  for (int i = 1; i <= manifest.count; ++i) names.push_back(VolumeName(base, i));
  names.push_back(base + ".VRN");
  std::vector<fs::path> targets;
  for (const std::string& name : names) {
    const dos::ResolvedPath target = dos.Resolve(InDirectory(destination.dosPath, name));
    if (target.exists && (target.isDirectory || SameFile(target.host, source.host)))
      throw Failure("File cannot be copied onto itself - " + target.dosPath);
    targets.push_back(target.host);
  }

  Disks disks(destination.host, destination.dosPath.front(), nextDisk, out);
  try {
    dos::DosFile in = dos::DosFile::OpenHost(source.host, dos::OpenMode::Input, source.dosPath);
    for (int i = 1; i <= manifest.count; ++i) {
      const std::uint64_t bytes = VolumeBytes(manifest, i);
      const std::uint64_t start = in.Position();
      const std::uint32_t crcBefore = manifest.crc;
      WritePiece(disks, bytes, targets[i - 1], InDirectory(destination.dosPath, names[i - 1]),
                 [&](dos::DosFile& volume) {
                   in.Seek(start);  // again from the volume's start on the next disk
                   manifest.crc = crcBefore;
                   CopyBytes(in, volume, bytes, manifest.crc);
                 });
      out << "Volume " << i << " of " << manifest.count << "  " << names[i - 1] << "  "
          << Grouped(bytes) << " bytes\r\n";
      out.flush();
    }
    if (!in.AtEnd()) throw Failure("the file grew while it was copied");
    const std::string list = ManifestText(manifest);
    WritePiece(disks, list.size(), targets.back(), InDirectory(destination.dosPath, names.back()),
               [&](dos::DosFile& file) { file.Write(list); });
  } catch (...) {
    // What this disk holds of the set goes; pieces on disks taken out stay.
    for (const fs::path& file : disks.OnThisDisk()) RemoveQuietly(file);
    throw;
  }
  out << SplitDosPath(source.dosPath).second << " copied to " << manifest.count << " volume"
      << (manifest.count == 1 ? "" : "s") << " in " << destination.dosPath << "; " << names.back()
      << " lists them\r\n";
  return 0;
}

int Ljoin(std::span<const std::string_view> args, dos::Dos& dos, std::ostream& out) {
  if (args.empty() || args.size() > 2) throw Failure("LJOIN needs a volume and a destination");
  const dos::ResolvedPath given = ExistingFile(dos, args[0]);
  const auto [dir, givenName] = SplitDosPath(given.dosPath);
  const std::string base = BaseOf(givenName);
  const dos::ResolvedPath listFile = ExistingFile(dos, InDirectory(dir, base + ".VRN"));
  if (fs::file_size(listFile.host) > kLargestList)
    throw Failure("not a volume list of VORN LCOPY - " + listFile.dosPath);
  dos::DosFile listIn = dos::DosFile::OpenHost(listFile.host, dos::OpenMode::Input);
  const Manifest manifest = ParseManifest(listIn.ReadBlock(kLargestList));
  listIn.Close();

  const dos::ResolvedPath destination =
      dos.Resolve(args.size() == 2 ? args[1] : dos.CurrentDirectory());
  const fs::path target = destination.exists && destination.isDirectory
                              ? dos.TargetInDirectory(destination.dosPath, manifest.name)
                              : destination.host;
  std::vector<dos::ResolvedPath> volumes;
  for (int i = 1; i <= manifest.count; ++i) {
    const dos::ResolvedPath volume = dos.Resolve(InDirectory(dir, VolumeName(base, i)));
    if (!volume.exists || volume.isDirectory) throw Failure("Volume missing - " + volume.dosPath);
    if (fs::file_size(volume.host) != VolumeBytes(manifest, i))
      throw Failure("Volume has the wrong size - " + volume.dosPath);
    volumes.push_back(volume);
  }
  for (const fs::path& part : {listFile.host}) {
    if (SameFile(part, target)) throw Failure("File cannot be copied onto itself");
  }
  for (const dos::ResolvedPath& volume : volumes)
    if (SameFile(volume.host, target)) throw Failure("File cannot be copied onto itself");

  // An existing file is replaced only by a result that checks out.
  std::uint32_t crc = 0;
  WriteReplacing(target, manifest.name, [&](dos::DosFile& joined) {
    for (int i = 1; i <= manifest.count; ++i) {
      dos::DosFile in =
          dos::DosFile::OpenHost(volumes[i - 1].host, dos::OpenMode::Input, volumes[i - 1].dosPath);
      CopyBytes(in, joined, VolumeBytes(manifest, i), crc);
      out << "Volume " << i << " of " << manifest.count << "  " << VolumeName(base, i) << "\r\n";
    }
    joined.Close();
    if (crc != manifest.crc) throw Failure("the volumes do not give the original file (CRC-32)");
  });
  out << manifest.name << " joined from " << manifest.count << " volume"
      << (manifest.count == 1 ? "" : "s") << ", " << Grouped(manifest.size) << " bytes\r\n";
  return 0;
}

}  // namespace

int Run(std::span<const std::string_view> arguments, dos::Dos& dos, std::ostream& out,
        std::ostream& errors, const NextDisk& nextDisk) {
  if (arguments.empty()) {
    out << kUsage;
    return 0;
  }
  const std::string command = ToUpper(std::string(arguments[0]));
  try {
    if (command == "LCOPY") return Lcopy(arguments.subspan(1), dos, out, nextDisk);
    if (command == "LJOIN") return Ljoin(arguments.subspan(1), dos, out);
    errors << "VORN: unknown command " << arguments[0] << "\r\n\r\n" << kUsage;
    return 1;
  } catch (const Failure& failure) {
    errors << "VORN: " << failure.what() << "\r\n";
  } catch (const DosError& error) {
    errors << "VORN: " << dos::ErrorDescription(error.number) << "\r\n";
  } catch (const fs::filesystem_error& error) {
    errors << "VORN: " << error.code().message() << " - " << error.path1().string() << "\r\n";
  }
  return 1;
}

}  // namespace quorv::vorn
