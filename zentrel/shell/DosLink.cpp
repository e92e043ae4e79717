#include "zentrel/shell/DosLink.h"

#include <cmath>

#include "platform/command/CommandInterpreter.h"
#include "platform/command/DriveProbe.h"

namespace quorv::zentrel {

namespace {
constexpr int kOverflow = 6;
}

void DosLink::Open(std::string_view path, dos::OpenMode mode) {
  file_.Close();
  file_ = dos_.Open(path, mode);
}

int DosLink::ReadNumber() {
  const double value = std::nearbyint(dos::ItemValue(file_.ReadItem()));  // halves to even
  if (value < -32768 || value > 32767) throw DosError(kOverflow, "number out of range");
  return static_cast<int>(value);
}

void DosLink::CloseQuietly() {
  try {
    file_.Close();
  } catch (const DosError&) {
    file_ = dos::DosFile();
  }
}

void DosLink::RunShell(std::string_view line) {
  interpreter_.RunShell(line);
  // A work file the command could not write whole (a full disk) fails here,
  // before anyone reads it back as if it were complete.
  if (const int error = interpreter_.RedirectFailure()) throw DosError(error, std::string(line));
}

bool DosLink::ShellFailed() const {
  return interpreter_.ShellFailed();
}

void DosLink::RunProgram(std::string_view path) {
  interpreter_.RunProgram(path);
}

void DosLink::DriveProbe(std::string_view path) {
  quorv::DriveProbe(screen_, dos_, path);
}

void DosLink::ListingProbe(std::string_view path) {
  quorv::DriveProbe(screen_, dos_, path, ProbeListing::Summary);
}

}  // namespace quorv::zentrel
