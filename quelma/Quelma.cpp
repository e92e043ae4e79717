/*
 * Runs QUELMA from start to end. It turns the first argument into a drive letter and asks the Dos
 * object for that drive's byte counts. It turns those counts into cluster geometry and writes the
 * five-line report to `out`.
 */
#include "quelma/Quelma.h"

#include "platform/dos/Dos.h"
#include "quelma/QuelmaReport.h"

namespace quorv::quelma {

int Run(std::span<const std::string_view> arguments, const dos::Dos& dos, std::ostream& out,
        std::ostream& errors) {
  const int driveNumber = DriveNumberOf(arguments);
  // Drive number 0 stands for the current drive, and 1 maps to 'A', so 3 gives 'A' + 2 = 'C'.
  const char drive =
      driveNumber == 0 ? dos.CurrentDrive() : static_cast<char>('A' + driveNumber - 1);
  dos::DiskBytes bytes;
  try {
    bytes = dos.DiskSize(drive);
  } catch (const DosError&) {
    // Only a DosError becomes the not-ready message, and by then nothing has been written to
    // `out`.
    errors << "Drive " << drive << ": not ready\n";
    return 1;
  }
  const dos::DiskGeometry geometry = dos::GeometryFromBytes(bytes.total, bytes.free);
  // The fifth line gets `bytes.free`, the drive's own byte count, rather than FreeBytes of the
  // derived record.
  out << Report(DiskFreeRecord{geometry.totalClusters, geometry.freeClusters,
                               geometry.sectorsPerCluster, geometry.bytesPerSector},
                bytes.free);
  out.flush();
  return 0;
}

}  // namespace quorv::quelma
