/*
 * Dispatches the viewer, printing, disk space, system information, file attributes and large-file
 * copy steps, and takes the failures that arrive under the viewer-read, printer and two report
 * handlers. Anything else gets nullopt.
 */
#include "zentrel/Commands.h"
#include "zentrel/fileops/LargeFileCopy.h"
#include "zentrel/info/DiskSpace.h"
#include "zentrel/info/FileAttributes.h"
#include "zentrel/info/SystemInfo.h"
#include "zentrel/viewer/Viewer.h"

namespace quorv::zentrel {

std::optional<Next> ViewerAndInfoStep(Zentrel& z, Next next) {
  switch (next) {
    case Next::ViewFile:
      return ViewFile(z);
    case Next::ViewText:
      return ViewText(z);
    case Next::ViewBinary:
      return ViewBinary(z);
    case Next::TextViewEnd:
      return TextViewEnd(z);
    case Next::BinaryViewEnd:
      return BinaryViewEnd(z);
    case Next::LeaveViewer:
      return LeaveViewer(z);
    case Next::PrintFile:
      return PrintFile(z);
    case Next::DiskSpace:
      return DiskSpace(z);
    case Next::DiskSpaceClose:
      return DiskSpaceClose(z);
    case Next::SystemInfo:
      return SystemInfo(z);
    case Next::SystemInfoClose:
      return SystemInfoClose(z);
    case Next::FileAttributes:
      return FileAttributes(z);
    case Next::LargeFileCopy:
      return LargeFileCopy(z);
    default:
      return std::nullopt;
  }
}

// Only PrinterError reads the error number; the other three handlers return a fixed next step.
std::optional<Next> ViewerAndInfoHandler(Zentrel& z, int errorNumber) {
  switch (z.handler) {
    case Handler::ViewerRead:
      // A ViewKind equal to 1 ends the text view, and any other value ends the binary view.
      return z.s.ViewKind == 1 ? Next::TextViewEnd : Next::BinaryViewEnd;
    case Handler::PrinterError:
      return PrinterError(z, errorNumber);
    // Either report screen closes on a failure without looking at the error number.
    case Handler::DiskSpaceReport:
      return Next::DiskSpaceClose;
    case Handler::SystemInfoReport:
      return Next::SystemInfoClose;
    default:
      return std::nullopt;
  }
}

}  // namespace quorv::zentrel
