/*
 * Applies keys to the text and cursor column of a one-line field, with no screen access. Press
 * sorts each key into edits (Del, Backspace, printable characters) and cursor moves, and returns
 * an Action that tells the dialog what to redraw. The cursor is a screen column counted from
 * field.first, so a text index is always cursor minus field.first. Most edits trim the text, so it
 * holds no outer blanks.
 */
#include "zentrel/fileops/LineEditor.h"

#include "platform/InputEvent.h"
#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel {
namespace {

// An extended key arrives as two bytes, a NUL then its scan code.
bool IsExtended(std::string_view key, std::uint8_t scanCode) {
  return key.size() == 2 && key[0] == '\0' && static_cast<std::uint8_t>(key[1]) == scanCode;
}

}  // namespace

LineEditor::LineEditor(const LineField& field, std::string text)
    : field_(field), text_(std::move(text)), cursor_(0) {
  // The cursor starts just past the last character, e.g. first 37 and text "ABC" give column 40.
  cursor_ = TextEnd();
}

LineEditor::Action LineEditor::Press(std::string_view key) {
  if (key == "\x1b") return Action::Cancel;
  // Del removes the character under the cursor, and only while the cursor is on a character of the
  // text.
  if (IsExtended(key, scan::Del) && cursor_ - field_.first < static_cast<int>(text_.size())) {
    text_.erase(static_cast<std::size_t>(cursor_ - field_.first), 1);
    text_ = Trim(text_);
    return Action::Redraw;
  }
  if (key == "\r") return Action::Commit;
  // End trims trailing blanks first, so the cursor lands just after the last real character.
  if (IsExtended(key, scan::End)) {
    text_ = TrimRight(text_);
    cursor_ = TextEnd();
    return Action::None;
  }
  if (IsExtended(key, scan::Home)) {
    cursor_ = field_.first;
    text_ = TrimRight(text_);
    return Action::None;
  }
  if (key == "\b") return Backspace();
  if (IsExtended(key, scan::Left)) {
    if (cursor_ > field_.first) --cursor_;
    return Action::None;
  }
  if (IsExtended(key, scan::Right)) {
    // Right stops at field.limit and at the text end, whichever comes first.
    if (cursor_ < field_.limit && cursor_ < TextEnd()) ++cursor_;
    return Action::None;
  }
  if (key.size() == 1) return Character(key[0]);
  return Action::None;
}

LineEditor::Action LineEditor::Backspace() {
  // A cursor past the text end is pulled back to it before deleting.
  if (cursor_ > TextEnd()) {
    text_ = TrimRight(text_);
    cursor_ = TextEnd();
  }
  // In a field that keeps the final backslash, a text ending in "\" takes no Backspace at all,
  // wherever the cursor is.
  if (field_.keepsTrailingBackslash && text_.ends_with('\\')) return Action::None;
  if (text_.empty() || cursor_ == field_.first) return Action::None;
  if (cursor_ == TextEnd()) {
    text_.pop_back();
  } else {
    // Removes the character left of the cursor: first 37, text "ABC", cursor 39 removes "B",
    // giving "AC" with the cursor at 38.
    text_.erase(static_cast<std::size_t>(cursor_ - field_.first - 1), 1);
  }
  --cursor_;
  text_ = Trim(text_);
  return Action::Redraw;
}

LineEditor::Action LineEditor::Character(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  // Only codes 33 to 125 are taken.
  if (code < 33 || code > 125) return Action::None;  // blanks, "~" and beyond are not taken
  // A character is refused only once the text is longer than maxLength; with 11, a text of 11
  // still takes a 12th.
  if (static_cast<int>(text_.size()) > field_.maxLength || cursor_ > field_.limit)
    return Action::None;
  // Appending needs no blanking, since the new text only grows; inserting moves later characters,
  // so the whole field is redrawn.
  if (cursor_ >= TextEnd()) {
    text_ += ch;
    text_ = TrimRight(text_);
    ++cursor_;
    return Action::WriteText;
  }
  text_.insert(static_cast<std::size_t>(cursor_ - field_.first), 1, ch);
  ++cursor_;
  text_ = Trim(text_);
  return Action::Redraw;
}

}  // namespace quorv::zentrel
