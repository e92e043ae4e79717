/*
 * Reads the file through a buffer of 8192 bytes that Fill reloads whenever the read position
 * reaches its end; an empty block means the file has ended. Read copies bytes up to the next CR or
 * LF, across reloads if needed, then consumes the line end, so a CR LF split between two blocks
 * still counts as one line end.
 */
#include "zentrel/viewer/TextLines.h"

#include "platform/dos/DosError.h"
#include "zentrel/shell/DosLink.h"

namespace quorv::zentrel {
namespace {
constexpr std::size_t kChunk = 8192;
}

bool TextLines::Fill() {
  if (pos_ < buffer_.size()) return true;
  buffer_ = file_.ReadBlock(kChunk);
  pos_ = 0;
  return !buffer_.empty();
}

bool TextLines::AtEnd() {
  return !Fill();
}

bool TextLines::TakeLineEnd() {
  if (!Fill()) return false;
  const char ch = buffer_[pos_];
  if (ch != '\r' && ch != '\n') return false;
  ++pos_;
  if (ch == '\r' && Fill() && buffer_[pos_] == '\n') ++pos_;
  return true;
}

TextLines::Piece TextLines::Read() {
  if (!Fill()) throw DosError(dos::kInputPastEnd, "past the end of the viewed file");
  Piece piece;
  while (piece.text.size() < pieceLimit_ && Fill()) {
    const std::size_t end = buffer_.find_first_of("\r\n", pos_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    const std::size_t take = std::min(stop - pos_, pieceLimit_ - piece.text.size());
    piece.text.append(buffer_, pos_, take);
    pos_ += take;
    if (TakeLineEnd()) return piece;
  }
  // Cut at the limit, or the last line of a file without a final line end.
  piece.lineEnded = AtEnd() || TakeLineEnd();
  return piece;
}

}  // namespace quorv::zentrel
