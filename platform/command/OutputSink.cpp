#include "platform/command/OutputSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Console.h"
#include "platform/printer/Printer.h"

namespace quorv {

void ScreenSink::Write(std::string_view bytes) {
  Screen& screen = console_.screen();
  std::size_t plain = 0;  // start of a run of glyphs not yet written
  auto flush = [&](std::size_t upTo) {
    if (upTo > plain) screen.Write(bytes.substr(plain, upTo - plain));
    plain = upTo + 1;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    switch (bytes[i]) {
      case '\r':
        flush(i);
        screen.Locate(screen.CursorRow(), 1);
        break;
      case '\n':
        flush(i);
        screen.WriteLine();
        break;
      case '\b':
        flush(i);
        if (screen.CursorColumn() > 1) screen.Locate(screen.CursorRow(), screen.CursorColumn() - 1);
        break;
      case '\t': {
        flush(i);
        const int column = screen.CursorColumn();
        const int next = std::min(kColumns + 1, ((column - 1) / 8 + 1) * 8 + 1);
        screen.Write(std::string(static_cast<std::size_t>(next - column), ' '));
        break;
      }
      case '\a':
        flush(i);
        console_.Beep();
        break;
      default:
        break;
    }
  }
  if (plain < bytes.size()) screen.Write(bytes.substr(plain));
  console_.Present();  // a program's output shows as it comes
}

FileSink::~FileSink() {
  if (fd_ >= 0) close(fd_);
}

void FileSink::Write(std::string_view bytes) {
  // Messages are best effort, as with DOS: a full disk swallows them. The
  // failure is kept, so that whoever reads the file back can know it is cut.
  while (!bytes.empty() && error_ == 0) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : ENOSPC;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

namespace {

class NulSink : public OutputSink {
 public:
  NulSink() : fd_(open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
  ~NulSink() override {
    if (fd_ >= 0) close(fd_);
  }
  NulSink(const NulSink&) = delete;
  NulSink& operator=(const NulSink&) = delete;
  void Write(std::string_view) override {}
  int Descriptor() const override { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<OutputSink> MakeNulSink() {
  return std::make_unique<NulSink>();
}

void PrinterSink::Write(std::string_view bytes) {
  printer_.PrinterWrite(bytes);
}

void PrinterSink::Finish() {
  printer_.EndJob();
}

}  // namespace quorv
