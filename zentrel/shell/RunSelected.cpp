/*
 * Runs the highlighted program by writing EXECFILE.BAT in the install directory and handing over
 * to SALVORN.EXE. ExecFileLines builds the batch lines from the pane's listed path.
 * RunSelectedFailed shows a message and ends the program with code 1.
 */
#include "zentrel/shell/RunSelected.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/HandOver.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr char kEndOfFile = 26;

bool IsDriveAToE(std::string_view dir) {
  // Only upper-case drive letters A to E get a drive-change line.
  return dir.size() >= 2 && dir[0] >= 'A' && dir[0] <= 'E' && dir[1] == ':';
}

}  // namespace

std::vector<std::string> ExecFileLines(std::string_view record, std::string_view directory) {
  const std::string dir = WithTrailingBackslash(Trim(directory));
  const std::string name = FileNameOf(record);

  std::vector<std::string> lines;
  if (IsDriveAToE(dir)) lines.push_back(dir.substr(0, 2));
  // For example, "C:\GAMES" gives "C:\GAMES\" with p equal to 9, so the lines are "C:", "CHDIR
  // C:\GAMES" and "C:\GAMES\RUN.EXE" plus code 26. The root "C:\" has p equal to 3 and gives
  // "CHDIR \".
  const std::size_t p = dir.size();  // the position of the trailing backslash
  if (p == 3) lines.push_back("CHDIR \\");
  if (p > 3) lines.push_back("CHDIR " + dir.substr(0, p - 1));
  lines.push_back(dir + name + kEndOfFile);
  return lines;
}

Next RunSelected(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  const std::vector<std::string> lines =
      ExecFileLines(EntryAt(s, s.ActivePane, s.CurIndex), ActivePaneRef(s).ListedPath);

  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.ClearScreen();
  z.screen.SetPages(kScreenPage, kScreenPage);

  // From here on a failure goes to the RunSelectedFatal handler instead of the usual error report.
  z.handler = Handler::RunSelectedFatal;
  z.screen.ClearScreen();
  z.link.RunShell("CLS");
  z.link.OpenOutput(s.InstallDir + "\\EXECFILE.BAT");
  for (const std::string& line : lines) z.link.WriteLine(line);
  z.link.Close();
  HandOver(z, s.InstallDir + "\\SALVORN.EXE");
}

Next RunSelectedFailed(Zentrel& z) {
  z.screen.ClearScreen();
  z.link.CloseQuietly();
  z.screen.Locate(1, 1);
  z.leavingMessage = "SALVORN.EXE must be copied to the \\QUORV directory.";
  z.screen.Write(z.leavingMessage);
  // The message stays up a while (a key ends the wait); it is also left on the
  // terminal's own screen as the program ends.
  z.console.Sleep(10);
  z.exitCode = 1;
  return Next::Exit;
}

}  // namespace quorv::zentrel
