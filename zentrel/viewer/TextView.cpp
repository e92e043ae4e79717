#include "zentrel/viewer/TextView.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/viewer/ControlFilter.h"
#include "zentrel/viewer/TextLines.h"
#include "zentrel/viewer/ViewActions.h"
#include "zentrel/viewer/ViewFile.h"

namespace quorv::zentrel {
namespace {

// One line (or piece of a line) of the file, filtered, onto the text window.
void ShowLine(Zentrel& z, TextLines& lines) {
  const TextLines::Piece piece = lines.Read();
  const std::string shown = ControlFilter(piece.text, ViewKind::Text);
  if (piece.lineEnded) {
    z.screen.WriteLine(shown);
  } else {
    z.screen.Write(shown);
  }
}

}  // namespace

Next ViewText(Zentrel& z) {
  ZentrelState& s = z.s;
  s.ViewKind = ViewKind::Text;
  PrepareViewScreen(z);
  z.link.OpenInput(s.ViewPath);  // a failure here goes to the error report
  z.WriteAt(25, 1, kTextStatus, 14, 0);
  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.Locate(1, 1);

  // From here a failed read ends the view as if the file had ended.
  z.handler = Handler::ViewerRead;
  TextLines lines(z.link);
  do {
    if (lines.AtEnd()) return Next::TextViewEnd;
    ShowLine(z, lines);
  } while (z.screen.CursorRow() <= 20);

  for (;;) {
    if (lines.AtEnd()) return Next::TextViewEnd;
    ShowLine(z, lines);
    switch (AwaitViewAction(z, true)) {
      case ViewAction::More:
        break;
      case ViewAction::Leave:
        z.link.CloseQuietly();
        s.ViewerActive = false;
        return Next::LeaveViewer;
      case ViewAction::Print:
        return Next::PrintFile;
    }
  }
}

Next TextViewEnd(Zentrel& z) {
  z.handler = Handler::ReportError;
  z.link.CloseQuietly();
  z.s.ViewerActive = false;
  ShortPause(z, 0.5);
  z.screen.SetPrintWindow(1, 25);
  z.WriteAt(25, 1, kTextEndStatus, 14, 0);
  z.console.FlushKeys();
  return AwaitEndAction(z, true) == ViewAction::Print ? Next::PrintFile : Next::LeaveViewer;
}

}  // namespace quorv::zentrel
