#include "zentrel/Program.h"

#include <new>

#include "platform/dos/DosError.h"
#include "zentrel/Commands.h"
#include "zentrel/fileops/ErrorReport.h"

namespace quorv::zentrel {

Next Step(Zentrel& z, Next next) {
  if (next == Next::Exit) return Next::Exit;
  for (auto step : {ShellStep, FileOperationStep, DirectoryStep, ViewerAndInfoStep, HandOverStep})
    if (const std::optional<Next> after = step(z, next)) return *after;
  return Next::MainLoop;  // a command that is not there does nothing
}

Next HandleError(Zentrel& z, int errorNumber) {
  for (auto handle :
       {FileOperationHandler, DirectoryHandler, ViewerAndInfoHandler, HandOverHandler})
    if (const std::optional<Next> after = handle(z, errorNumber)) return *after;
  return ReportError(z, errorNumber);
}

int Run(Zentrel& z) {
  for (Next next = Next::StartUp; next != Next::Exit;) {
    try {
      next = Step(z, next);
    } catch (const DosError& e) {
      next = HandleError(z, e.number);
    } catch (const std::bad_alloc&) {
      next = HandleError(z, dos::kOutOfMemory);
    }
  }
  z.console.Present();
  return z.exitCode;
}

}  // namespace quorv::zentrel
