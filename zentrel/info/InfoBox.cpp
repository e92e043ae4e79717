/*
 * Provides the frame, the companion check and the closing step shared by the information boxes.
 * CloseInfoBox first closes the work file quietly, then writes the prompt, deletes kInfoFile and
 * waits for Esc or the left button.
 */
#include <string>

#include "platform/InputEvent.h"
#include "platform/dos/DosError.h"
#include "zentrel/info/DiskFigures.h"
#include "zentrel/info/InfoBox.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/DoubleFrame.h"
#include "zentrel/shell/KeyOrClick.h"

namespace quorv::zentrel {

void DrawInfoBox(Zentrel& z, int top, int bottom) {
  // The columns are fixed; only the top and bottom rows vary.
  const FrameLines frame{top, 18, bottom, 65};
  z.screen.SetColor(z.s.AccentColor, 9);
  BlankInside(z.screen, frame);
  DrawDoubleFrame(z.screen, frame);
}

bool CompanionPresent(Zentrel& z, std::string_view path) {
  try {
    // The check only opens the file and closes it again.
    z.link.OpenInput(path);
    z.link.Close();
  } catch (const DosError& e) {
    z.link.CloseQuietly();
    // Any error other than file-not-found counts as present.
    return e.number != dos::kFileNotFound;
  }
  return true;
}

Next CloseInfoBox(Zentrel& z, int promptRow) {
  ZentrelState& s = z.s;
  z.link.CloseQuietly();
  z.WriteAt(promptRow, 30, " Press ESC to continue ", s.PromptColor, 9);
  try {
    z.link.dos().Delete(kInfoFile);
  } catch (const DosError&) {
    // Nothing to delete when the report never came.
  }
  // The handler is switched to ReportError before the wait for a key.
  z.handler = Handler::ReportError;
  // Keys pressed while the report was being made are dropped, so they cannot close the box at
  // once.
  z.console.FlushKeys();
  AwaitKeyOrClick(z, [](const KeyOrClick& input) {
    return input.key == "\x1b" || (input.buttons & kLeftButton) ? std::optional(true)
                                                                : std::nullopt;
  });
  z.MouseShow();
  return Next::ClosePopup;
}

}  // namespace quorv::zentrel
