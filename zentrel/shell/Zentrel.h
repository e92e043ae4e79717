#pragma once

#include <string>
#include <string_view>

#include "platform/Console.h"
#include "platform/Screen.h"
#include "zentrel/shell/ZentrelState.h"

namespace quorv::zentrel {

class DosLink;

// Where the program goes on after a step. Commands never return to their
// caller: each step names the next one, and the program's loop runs it, so the
// stack stays flat however many commands run.
enum class Next {
  StartUp,
  StartUpAtAttribCheck,  // after a failed hand-over to another program
  DrawMainFrame,
  FullRefresh,
  ListBothPanes,
  ListPane,
  ShowEmptyPane,
  RedrawHighlight,
  AfterHighlight,
  MainLoop,
  SwitchPane,
  ErrorRecovery,
  ClosePopup,
  CopyAfterProbe,  // the copy goes on after its destination probe
  MoveAfterProbe,  // the move goes on after its destination probe
  Exit,
  // Navigation keys.
  PageDown,
  PageUp,
  NextEntry,
  PreviousEntry,
  ToLeftPane,
  ToRightPane,
  LastEntry,
  FirstEntry,
  // Commands of the main loop.
  ShowHelp,
  CopyFile,
  RenameEntry,
  MoveFile,
  EraseFile,
  ChooseDrive,
  MakeDirectory,
  RemoveDirectory,
  DosShell,
  ToggleSort,
  ExitMenu,
  EnterEntry,
  DirectoryTree,
  ViewFile,
  LargeFileCopy,
  SystemInfo,
  StartGroupSelection,
  FileAttributes,
  DiskSpace,
  ToggleMark,
  FinishGroupSelection,

  // Steps of their own that commands add, one block per group of commands
  // (keep additions inside your block).
  // -- copy, move, erase, group selection --
  // -- rename, directories, drive chooser, directory tree --
  // -- viewer, printing, information screens, large-file copy --
  // -- exit menu, DOS shell, running programs, help --
};

// Who takes a failure: the common error report, or a stretch's own handler.
enum class Handler {
  ReportError,
  // Handlers that stretches of commands put in force, one block per group.
  // -- copy, move, erase, group selection --
  // -- rename, directories, drive chooser, directory tree --
  // -- viewer, printing, information screens, large-file copy --
  // -- exit menu, DOS shell, running programs, help --
};

// One running file manager: its state, its console and its link to DOS.
struct Zentrel {
  Zentrel(Console& c, Screen& sc, DosLink& d) : console(c), screen(sc), dos(d) {}

  Console& console;
  Screen& screen;
  DosLink& dos;
  ZentrelState s;
  Handler handler = Handler::ReportError;
  int exitCode = 0;
  // A left button that switched panes counts once: held on, it does not also
  // move the bar in the pane it made active.
  bool switchClickHeld = false;

  // Writes text at a position in the given colours.
  void WriteAt(int row, int column, std::string_view text, int fg, int bg) {
    screen.SetColor(fg, bg);
    screen.Locate(row, column);
    screen.Write(text);
  }
  void MouseHide() {
    if (s.MousePresent) console.MouseHide();
  }
  void MouseShow(int times = 1) {
    if (s.MousePresent)
      for (int i = 0; i < times; ++i) console.MouseShow();
  }
};

}  // namespace quorv::zentrel
