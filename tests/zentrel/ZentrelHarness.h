#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/command/ProcessRunner.h"
#include "platform/dos/Dos.h"
#include "platform/script/PageText.h"
#include "platform/script/ScriptBackend.h"
#include "tests/TempDir.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Failing checks show steps and handlers by name.
void PrintTo(Next next, std::ostream* os);
void PrintTo(Handler handler, std::ostream* os);

}  // namespace quorv::zentrel

namespace quorv::zentrel::testing {

// A temporary disk for drive C: and an install directory, removed afterwards.
class TempDrives {
 public:
  TempDrives();
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;

  const std::filesystem::path& c() const { return c_; }
  const std::filesystem::path& install() const { return install_; }
  // Creates a file (and the directories on its way) below drive C:.
  void File(const std::string& relative, std::string_view contents = "x");
  void Dir(const std::string& relative);
  // Gives every entry below the drives the same modification time, so that
  // listings (which show dates) compare equal from run to run.
  void FixTimes();
  // Drive C:, plus the given other drive letters ("AE"), each on an empty
  // directory of its own (see OtherDrive); the rest have no disk.
  dos::DriveMap Map(std::string_view otherDrives = "") const;
  // Host directory of another drive letter (exists once Map has named it).
  std::filesystem::path OtherDrive(char letter) const;

 private:
  TempDir top_{"zentrel-test"};
  std::filesystem::path c_;
  std::filesystem::path install_;
};

// The file manager on the scripted backend, over temporary drives, with the
// lister run in-process. Script the input on `backend`, then Run().
class ZentrelHarness {
 public:
  // otherDrives: drive letters besides C: that get an empty disk ("AE").
  explicit ZentrelHarness(const std::string& startDirectory = "",
                          std::string_view otherDrives = "");

  // Makes the start directory current, then runs until the script is used up
  // (or the program ends); returns true when the program ended by itself.
  // A hand-over to another program (RunProgram) ends the run too: true, with
  // the program's DOS path in `replacedBy`.
  bool Run();
  std::string replacedBy;

  // VORN (LCOPY, LJOIN) runs in-process from now on; its VORN.EXE must exist
  // in the install directory for the interpreter to find it.
  void RunVornInProcess();

  // The visible screen as 25 lines of text / one row / colours of a cell. The
  // install directory changes with every listing, so its date and time are
  // shown as "##-##-#### ##:##" in the screen text.
  std::string ScreenText() const;
  std::string Colors() const { return PageColors(backend.presented()); }
  std::string Row(int row) const { return RowText(backend.presented(), row); }
  Cell At(int row, int column) const { return backend.presented().at(row, column); }
  // The characters of `length` cells from a position, as UTF-8.
  std::string TextAt(int row, int column, int length) const;

  TempDrives drives;
  ScriptBackend backend;
  Screen screen;
  Console console{screen, backend};
  dos::Dos dos;
  RecordingProcessRunner runner;
  CommandInterpreter interpreter{console, dos, runner};
  DosLink link{screen, dos, interpreter};
  Zentrel z{console, screen, link};

 private:
  std::string startDirectory_;
};

// Compares text with a golden file under tests/zentrel/golden; with
// QUORV_UPDATE_GOLDEN=1 in the environment the file is written instead.
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace quorv::zentrel::testing
