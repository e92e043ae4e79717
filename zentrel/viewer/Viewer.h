#pragma once

#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The file viewer and printing the viewed file.
namespace quorv::zentrel {

// Alt+F1: the choice between the text and the binary view of the highlighted file.
Next ViewFile(Zentrel& z);
Next ViewText(Zentrel& z);
Next ViewBinary(Zentrel& z);
Next TextViewEnd(Zentrel& z);
Next BinaryViewEnd(Zentrel& z);
// Puts the pane screen kept on kSavedPage back and resumes the main loop.
Next LeaveViewer(Zentrel& z);

// F1 in the text view: the file to the printer, from its first line.
Next PrintFile(Zentrel& z);
// The handler in force while printing.
Next PrinterError(Zentrel& z, int errorNumber);
// What the red status row says after "Error " ("> Out of paper " ...; "" for
// numbers without a text).
std::string_view PrinterFailureText(int errorNumber);

// The status texts of the views.
inline constexpr std::string_view kTextStatus =
    "Press the SPACE BAR to scroll . . . or press F1 to Print";
inline constexpr std::string_view kTextEndStatus =
    "Press ESC to exit . . . or press F1 to Print             ";
inline constexpr std::string_view kBinaryStatus = "Press the SPACE BAR to scroll . . .";
inline constexpr std::string_view kBinaryEndStatus = "Press ESC to exit . . .            ";

// Pieces both views share.
// Blanks the screen, sets ViewerActive and keeps the viewed file's path.
void PrepareViewScreen(Zentrel& z);
enum class ViewAction { More, Leave, Print };
// The next action while a view runs: Space or the left button for more, Esc or
// the right button to leave, F1 to print (only when printable).
ViewAction AwaitViewAction(Zentrel& z, bool printable);
// The same at a view's end: Esc or the right button leaves, F1 prints.
ViewAction AwaitEndAction(Zentrel& z, bool printable);

// Bytes of one block of the binary view: 23 full rows.
inline constexpr int kBlockSize = 1840;

}  // namespace quorv::zentrel
