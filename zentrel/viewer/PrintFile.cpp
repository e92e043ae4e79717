#include "zentrel/viewer/PrintFile.h"

#include <stdexcept>
#include <string>

#include "platform/dos/DosError.h"
#include "platform/printer/Printer.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/viewer/ControlFilter.h"
#include "zentrel/viewer/TextLines.h"

namespace quorv::zentrel {
namespace {

const std::string kEsc = "\x1b";

// The printer as set for this installation; a setting that cannot be read
// counts as no printer at all.
PrinterSetting PrinterInForce(Zentrel& z) {
  try {
    return PrinterSettingInForce(z.link.dos().InstallDirectory());
  } catch (const std::invalid_argument& e) {
    throw DosError(dos::kDeviceUnavailable, e.what());
  }
}

}  // namespace

std::string_view PrinterFailureText(int errorNumber) {
  switch (errorNumber) {
    case dos::kOutOfPaper:
      return "> Out of paper ";
    case dos::kDeviceUnavailable:
      return "> Device unavailable ";
    case dos::kDeviceTimeout:
      return "> Device timeout ";
    case dos::kDeviceIoError:
      return "> Device I/O error ";
    case dos::kDeviceFault:
      return "> Device fault ";
    case dos::kDiskNotReady:
      return "> Disk not ready ";
    default:
      return "";
  }
}

Next PrintFile(Zentrel& z) {
  ZentrelState& s = z.s;
  // Printing's own handler takes over before the file is opened again, so
  // that a file gone meanwhile is shown on the status row like any failure.
  z.handler = Handler::PrinterError;
  z.link.CloseQuietly();
  z.link.OpenInput(s.ViewPath);
  z.screen.SetPrintWindow(1, 25);
  z.WriteAt(25, 1, "Printing" + std::string(48, ' '), 14, 0);
  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.Locate(1, 1);

  ConsolePrintWatch watch(z.console);
  Printer printer(PrinterInForce(z), watch);
  TextLines lines(z.link);
  auto leave = [&](double sleepSeconds) {
    z.link.CloseQuietly();
    s.ViewerActive = false;
    if (sleepSeconds > 0) z.console.Sleep(sleepSeconds);
    return Next::LeaveViewer;
  };
  try {
    while (!lines.AtEnd()) {
      if (z.console.ReadKey() == kEsc) {
        printer.CancelJob();
        return leave(2);
      }
      const TextLines::Piece piece = lines.Read();
      const std::string printed = ControlFilter(piece.text, ViewKind::Text);
      if (piece.lineEnded) {
        printer.PrinterWriteLine(printed);
      } else {
        printer.PrinterWrite(printed);
      }
      if (z.console.ReadKey() == kEsc) {
        printer.CancelJob();
        return leave(0);
      }
    }
    printer.EndJob();
  } catch (const PrintStopped&) {
    // Esc while the printer command kept the program waiting: leave at once.
    return leave(0);
  }
  return leave(2);
}

Next PrinterError(Zentrel& z, int errorNumber) {
  z.handler = Handler::ReportError;
  z.screen.SetPrintWindow(1, 25);
  z.WriteAt(25, 1, std::string(56, ' '), 4, 0);
  z.screen.Locate(25, 1);
  z.screen.Write("Error " + std::string(PrinterFailureText(errorNumber)));
  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.Locate(1, 1);
  z.link.CloseQuietly();
  z.s.ViewerActive = false;
  z.console.Sleep(4);
  return Next::LeaveViewer;
}

}  // namespace quorv::zentrel
