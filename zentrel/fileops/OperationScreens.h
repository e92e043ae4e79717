#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// Pieces that copy, move and erase share: checks of names and
// directories, and the page on which command lines run.
namespace quorv::zentrel {

// The probe lets a destination that lists nothing pass (an empty disk); a
// directory that has gone since it was listed must not pass with it, or COPY
// would create a file of that name. Throws 76 then.
void RequireDirectory(Zentrel& z, std::string_view dir);

// The highlighted file a copy or erase works on, or none when the bar is on a
// directory or on a name no command line can carry; a group works on its
// marks instead, so any entry will do. Once there is something to work on, the
// screen is saved (kSavedPage) and the active pane's directory noted as the
// source.
std::optional<std::string> BeginCopyOrErase(Zentrel& z, bool group);

// The probe of a copy's or move's destination, its listing written on a copy
// of the screen. A 53 there (an empty directory) comes back, under context, to
// the step after the probe.
void ProbeDestination(Zentrel& z, ErrorContext context);

// A name a command line may carry: not empty; no blank, wildcard, redirection
// or path character.
bool IsPlainFileName(std::string_view name);

// Page 3, blank, shown and written to in 7 on 0, for command lines and the
// interpreter's messages.
void ShowOutputPage(Zentrel& z);
// Writes a command line on the output page and runs it through the interpreter.
void RunCommandLine(Zentrel& z, const std::string& line);
// From the output page back to the empty main screen (kFramePage) on kScreenPage.
void LeaveOutputPage(Zentrel& z);

// A copy or erase dialog cancelled: the saved screen back, the selection
// dropped, and the active pane's list redrawn.
Next CancelDialog(Zentrel& z);

}  // namespace quorv::zentrel
