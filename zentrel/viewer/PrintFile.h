#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

// F1 in the text view: printing the viewed file.
namespace quorv::zentrel {

// F1 in the text view: the file to the printer, from its first line.
Next PrintFile(Zentrel& z);

// The handler in force while printing.
Next PrinterError(Zentrel& z, int errorNumber);

// What the red status row says after "Error " ("> Out of paper " ...; "" for
// numbers without a text).
std::string_view PrinterFailureText(int errorNumber);

}  // namespace quorv::zentrel
