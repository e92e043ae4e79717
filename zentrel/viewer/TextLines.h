#pragma once

#include <cstddef>
#include <string>

namespace quorv::zentrel {

class DosLink;

// Reads the text lines of the work file open on the file manager's FileNo. A
// line ends at CR, LF or CR LF. A line longer than the piece limit comes in
// pieces, so that a file without line ends (a disk image, a gigabyte of
// zeros) costs no more memory than one piece: writing the pieces one after
// the other without a line end between them shows the same as the whole line.
class TextLines {
 public:
  // 200 rows of 80 columns.
  static constexpr std::size_t kPieceLimit = 16000;

  struct Piece {
    std::string text;
    bool lineEnded = true;  // false: the line goes on in the next piece
  };

  explicit TextLines(DosLink& file, std::size_t pieceLimit = kPieceLimit)
      : file_(file), pieceLimit_(pieceLimit) {}

  bool AtEnd();
  // The next line or piece of a line; DosError 62 when nothing is left.
  Piece Read();

 private:
  bool Fill();  // false at the end of the file
  // Consumes a line end at the read position; true when there was one.
  bool TakeLineEnd();

  DosLink& file_;
  std::size_t pieceLimit_;
  std::string buffer_;
  std::size_t pos_ = 0;
};

}  // namespace quorv::zentrel
