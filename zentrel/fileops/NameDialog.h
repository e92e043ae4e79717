#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zentrel/fileops/LineEditor.h"
#include "zentrel/shell/Zentrel.h"

// The box with one name field that rename and make-directory share.
namespace quorv::zentrel {

struct NameDialogLayout {
  std::string_view title;
  int titleColumn;
  std::string_view label;
  int labelColumn;
  LineField field;
  int blanking;  // blanks written from the field's first column on a redraw
};

// Opens the box: the title on row 11, line centred on row 13, the label and
// the field holding text on row 15; then edits the field until Enter or Esc.
// Enter closes the box (the saved screen back, the cursor hidden) under the
// common error report and gives the text; Esc gives nothing and leaves the box
// for ClosePopup.
std::optional<std::string> AskName(Zentrel& z, const NameDialogLayout& layout,
                                   std::string_view line, const std::string& text);

}  // namespace quorv::zentrel
