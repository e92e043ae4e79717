#pragma once

#include <string>
#include <string_view>

namespace quorv::zentrel {

// Where the one-line field of the rename and make-directory dialog lies on
// row 15, and how much it takes.
struct LineField {
  int first;                    // S: column of the first character
  int limit;                    // L: the cursor goes right only up to here
  int maxLength;                // M: a character is taken only while the text is at most this long
  bool keepsTrailingBackslash;  // Backspace never removes a final "\" (rename)
};

// The editing rules of the field, apart from the screen: each key changes the
// text and the cursor column and tells the dialog what to do next.
class LineEditor {
 public:
  enum class Action {
    None,       // nothing to draw; place the cursor again
    Redraw,     // blank the field and write the text again
    WriteText,  // a character was appended: write the text again, no blanking
    Cancel,     // Esc
    Commit,     // Enter
  };

  LineEditor(const LineField& field, std::string text);

  // Applies one key as ReadKey delivers it ("\0" + scan code for an extended key).
  Action Press(std::string_view key);

  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }

 private:
  int TextEnd() const { return field_.first + static_cast<int>(text_.size()); }
  Action Backspace();
  Action Character(char ch);

  LineField field_;
  std::string text_;
  int cursor_;
};

}  // namespace quorv::zentrel
