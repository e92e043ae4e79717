#pragma once

#include <string>
#include <string_view>

#include "platform/ButtonRepeat.h"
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

  // Steps of their own that commands go on with, by group of commands.
  // -- rename, directories, drive chooser, directory tree --
  ProbeChosenDrive,         // the drive chooser's probe, under its own handler
  ProbeChosenDriveAgain,    // the same probe once more, under the error report
  ListChosenDrive,          // the active pane shows the chosen drive's root
  AskRemoveDirectory,       // "Remove directory?"
  RemoveDirectoryNotEmpty,  // subdirectories, or only files?
  OfferToEraseFiles,        // "Erase files?"
  // -- viewer, printing, information screens, large-file copy --
  ViewText,         // the text view of the viewed file
  ViewBinary,       // the binary view, in blocks of 1840 bytes
  TextViewEnd,      // the text view's end state
  BinaryViewEnd,    // the binary view's end state
  LeaveViewer,      // back to the pane screen kept on page 2
  PrintFile,        // F1 in the text view
  DiskSpaceClose,   // the disk space box's closing part
  SystemInfoClose,  // the system information box's closing part
  // -- exit menu, DOS shell, running programs, help --
  RunSelected,  // Enter on a program file: the batch runner takes over
};

// Who takes a failure: the common error report, or a stretch's own handler.
enum class Handler {
  ReportError,
  // Handlers that stretches of commands put in force, by group of commands.
  // -- rename, directories, drive chooser, directory tree --
  DriveChooserProbe,      // 53 lists the empty drive; others probe again
  RemoveDirectoryFailed,  // the removal failed: refuse, or offer to erase
  DirectoryTreeFailed,    // restore the screen, then the error report
  // -- viewer, printing, information screens, large-file copy --
  ViewerRead,        // a failed read ends the view as if the file had ended
  PrinterError,      // shows the printer failure on the status row, leaves the viewer
  DiskSpaceReport,   // a short or damaged report closes the disk space box
  SystemInfoReport,  // the same for the system information box
  // -- exit menu, DOS shell, running programs, help --
  HandOverRestart,   // another program of the suite did not start: start-up again
  RunSelectedFatal,  // the batch runner cannot be started: message, program ends
};

// One running file manager: its state, its console and its link to DOS.
struct Zentrel {
  Zentrel(Console& c, Screen& sc, DosLink& d) : console(c), screen(sc), link(d) {}

  Console& console;
  Screen& screen;
  DosLink& link;  // the work file, the command interpreter and the drive probe
  ZentrelState s;
  Handler handler = Handler::ReportError;
  int exitCode = 0;
  // The message that explains why the program ends, if any: main writes it on
  // the terminal's own screen once the full screen is gone.
  std::string leavingMessage;
  // A left button that switched panes counts once: held on, it does not also
  // move the bar in the pane it made active.
  bool switchClickHeld = false;
  // A right button on the bar enters (or marks) once: held on, it does not act
  // again on the entry the new listing puts under the pointer, nor spin.
  bool barClickHeld = false;
  // A left button held in the viewer gives one line, then more only after the
  // typematic's first delay.
  ButtonRepeat heldButton;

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
