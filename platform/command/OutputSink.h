#pragma once

#include <memory>
#include <string_view>

namespace quorv {

class Console;
class Printer;

// Where a command's output goes: the active screen page, a file, NUL or PRN.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // A host descriptor a child program can write to directly, or -1 when its
  // output has to come through Write.
  virtual int Descriptor() const { return -1; }
  // Called once the command is done (a printer job ends here).
  virtual void Finish() {}
  // The errno of a write that failed (0 when everything was written).
  virtual int WriteError() const { return 0; }

  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\r\n");
  }
};

// Teletype output onto the active page at its cursor: CR to column 1, LF to
// the next line (scrolling the print window), backspace, tab stops every 8
// columns and the bell; every other byte shows as its code-page-437 glyph.
class ScreenSink : public OutputSink {
 public:
  explicit ScreenSink(Console& console) : console_(console) {}
  void Write(std::string_view bytes) override;

 private:
  Console& console_;
};

// A host file, written unbuffered through its descriptor; the sink owns it.
class FileSink : public OutputSink {
 public:
  explicit FileSink(int descriptor) : fd_(descriptor) {}
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  // No descriptor for children: their output comes through Write, so that a
  // full disk is seen here and not only by the child.
  void Write(std::string_view bytes) override;
  int WriteError() const override { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// NUL: everything vanishes.
std::unique_ptr<OutputSink> MakeNulSink();

// PRN: one print job per command.
class PrinterSink : public OutputSink {
 public:
  explicit PrinterSink(Printer& printer) : printer_(printer) {}
  void Write(std::string_view bytes) override;
  void Finish() override;

 private:
  Printer& printer_;
};

}  // namespace quorv
