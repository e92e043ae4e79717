// Built-ins, redirection, batch files and program lookup on temporary drives.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"
#include "platform/printer/Printer.h"
#include "tests/TempDir.h"
#include "tests/TestMounts.h"
#include "tests/platform/command/InterpreterFixture.h"

namespace quorv {
namespace {

using Lines = std::vector<std::string>;
using testing::TempDrives;
using InterpreterTest = testing::InterpreterFixture;

// The exact bytes VER writes: CR LF before and after the text and one more CR LF, so redirected
// files compare against this string, while on screen it gives an empty row, the text and then only
// empty rows, which ScreenLines trims.
constexpr const char* kVersionText = "\r\nQuorv DOS Version 6.22\r\n\r\n";

// On a cleared page the leading CR LF leaves row 1 empty and the text lands on row 2; the two
// trailing CR LFs move the cursor on to row 4.
TEST_F(InterpreterTest, VerWritesTheVersionBetweenEmptyLines) {
  EXPECT_EQ(Run("VER"), (Lines{"", "Quorv DOS Version 6.22"}));
  EXPECT_EQ(screen.CursorRow(), 4);
}

// One file goes through several redirections in order: ">" creates it, ">>" appends a second copy,
// ">" cuts it back to one, and CHDIR appended after that adds "C:\" and CR LF. Redirected output
// leaves the page empty.
TEST_F(InterpreterTest, RedirectionCreatesReplacesAndAppends) {
  const auto file = drives.C() / "V.TXT";
  EXPECT_EQ(Run("VER > C:\\V.TXT"), Lines{});
  EXPECT_EQ(TempDrives::Read(file), kVersionText);
  Run("VER>>C:\\V.TXT");
  EXPECT_EQ(TempDrives::Read(file), std::string(kVersionText) + kVersionText);
  Run("VER > C:\\V.TXT");
  EXPECT_EQ(TempDrives::Read(file), kVersionText);
  Run("CHDIR >> C:\\V.TXT");
  EXPECT_EQ(TempDrives::Read(file), std::string(kVersionText) + "C:\\\r\n");
  // NUL swallows, a missing directory refuses, and the command does not run.
  EXPECT_EQ(Run("VER > NUL"), Lines{});
  // A target in a directory that does not exist is refused with a message on the page instead of
  // the command's output.
  EXPECT_EQ(Run("VER > C:\\NOPE\\V.TXT"), Lines{"File creation error"});
  EXPECT_EQ(Run("VER >"), Lines{"Syntax error"});
}

// A file-kind printer writes to a host file, so what reached PRN can be read back; the printer is
// declared in this scope so it stays alive for the Run that uses it.
TEST_F(InterpreterTest, PrnRedirectionPrints) {
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::File;
  setting.file = drives.base / "printed.txt";
  Printer printer(setting);
  shell.SetPrinter(&printer);
  EXPECT_EQ(Run("VER > PRN"), Lines{});
  EXPECT_EQ(TempDrives::Read(setting.file), kVersionText);
}

// The steps run in order on one interpreter, so the current drive and each drive's own directory
// carry over from one step to the next.
TEST_F(InterpreterTest, ChdirAndDriveChangesPersist) {
  std::filesystem::create_directories(drives.C() / "sub" / "deeper");
  std::filesystem::create_directories(drives.D() / "data");
  struct Step {
    const char* line;
    Lines shown;
  };
  const Step steps[] = {
      {"CD", {"C:\\"}},
      {"CD SUB", {}},
      {"CHDIR", {"C:\\SUB"}},
      {"CD deeper", {}},
      {"CD..", {}},
      {"CD", {"C:\\SUB"}},
      {"CD\\", {}},
      {"CD", {"C:\\"}},
      {"CD NOPE", {"Invalid directory"}},
      {"CD \\SUB\\NOPE", {"Invalid directory"}},
      {"CD D:\\DATA", {}},  // changes D:'s directory, not the drive
      {"CD", {"C:\\"}},
      {"CD D:", {"D:\\DATA"}},
      {"CD A:", {"Not ready reading drive A"}},
      {"D:", {}},
      {"CD", {"D:\\DATA"}},
      {"A:", {"Not ready reading drive A"}},
      {"F:", {"Invalid drive specification"}},
      {"CD", {"D:\\DATA"}},
      {"c:", {}},
      {"CD", {"C:\\"}},
  };
  // SCOPED_TRACE tags any failure inside the loop with the command line that caused it.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.line);
    EXPECT_EQ(Run(step.line), step.shown);
  }
  // The final state is checked directly on the Dos object, not only through what CD printed.
  EXPECT_EQ(dos.CurrentDrive(), 'C');
  EXPECT_EQ(dos.CurrentDirectory('D'), "D:\\DATA");
}

// The text is written without Run, which would clear the page first, so only CLS itself can have
// removed it and moved the cursor to row 1, column 1.
TEST_F(InterpreterTest, ClsClearsThePageAndHomesTheCursor) {
  screen.Locate(10, 10);
  screen.Write("text");
  shell.RunShell("CLS");
  EXPECT_EQ(ScreenLines(), Lines{});
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// The cases share files and run in order; the checks after the loop read what the successful cases
// left behind. The count line is padded with eight spaces.
TEST_F(InterpreterTest, CopyMessagesFollowMsDos) {
  TempDrives::Write(drives.C() / "A.TXT", "aaa");
  TempDrives::Write(drives.C() / "B.TXT", "bbb");
  TempDrives::Write(drives.C() / "C.DAT", "ccc");
  std::filesystem::create_directory(drives.C() / "SUB");
  struct Case {
    const char* line;
    Lines shown;
  };
  // Wildcard traces: "*.TXT" into C:\SUB lists each source and copies two files; into SUB\ALL.TXT
  // it joins them into one file (aaabbb), counted once; into SUB\*.BAK each name keeps its base,
  // giving A.BAK and B.BAK. COPY with no target uses the current directory C:\, so the source
  // would land on itself.
  const Case cases[] = {
      {"COPY C:\\A.TXT D:\\", {"        1 File(s) copied"}},
      {"COPY C:\\NONE.TXT D:\\", {"File not found", "        0 File(s) copied"}},
      {"COPY C:\\NOPE\\A.TXT D:\\", {"File not found", "        0 File(s) copied"}},
      {"COPY C:\\A.TXT C:\\", {"File cannot be copied onto itself", "        0 File(s) copied"}},
      {"COPY C:\\A.TXT", {"File cannot be copied onto itself", "        0 File(s) copied"}},
      {"COPY C:\\A.TXT C:\\NOPE\\", {"Invalid directory", "        0 File(s) copied"}},
      {"COPY C:\\A.TXT C:\\NOPE\\X.TXT", {"Invalid directory", "        0 File(s) copied"}},
      {"COPY C:\\A.TXT A:\\", {"Not ready writing drive A", "        0 File(s) copied"}},
      {"COPY C:\\*.TXT C:\\SUB", {"C:\\A.TXT", "C:\\B.TXT", "        2 File(s) copied"}},
      {"COPY C:\\*.TXT C:\\SUB\\ALL.TXT", {"C:\\A.TXT", "C:\\B.TXT", "        1 File(s) copied"}},
      {"COPY C:\\*.TXT C:\\SUB\\*.BAK", {"C:\\A.TXT", "C:\\B.TXT", "        2 File(s) copied"}},
      {"COPY C:\\A.TXT D:\\new.txt", {"        1 File(s) copied"}},
      {"COPY", {"Required parameter missing"}},
      {"COPY A B C", {"Too many parameters - C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.shown);
  }
  EXPECT_EQ(TempDrives::Read(drives.D() / "A.TXT"), "aaa");
  EXPECT_EQ(TempDrives::Read(drives.C() / "SUB" / "B.TXT"), "bbb");
  EXPECT_EQ(TempDrives::Read(drives.C() / "SUB" / "ALL.TXT"), "aaabbb");
  EXPECT_EQ(TempDrives::Read(drives.C() / "SUB" / "A.BAK"), "aaa");
  EXPECT_TRUE(std::filesystem::exists(drives.D() / "new.txt"));  // created as typed
  // The whole tree is compared so that any stray file, such as a leftover temporary, would show
  // up; C.DAT matched no "*.TXT" case and was never copied.
  EXPECT_EQ(TempDrives::Tree(drives.C()),
            (std::set<std::string>{"A.TXT", "B.TXT", "C.DAT", "SUB", "SUB/A.TXT", "SUB/B.TXT",
                                   "SUB/ALL.TXT", "SUB/A.BAK", "SUB/B.BAK"}));
}

// The file has a host name with a space and a long extension, so it is copied by the DOS name that
// Find reports, and the copy must come out under the original host name.
TEST_F(InterpreterTest, CopyKeepsTheHostNameDataAndTime) {
  const std::string data(3 << 20, 'x');  // several blocks of the copy loop
  TempDrives::Write(drives.C() / "Annual Report.text", data);
  // The time is set 48 hours back so that a copy stamped with the time of copying could not match
  // it.
  const auto stamp =
      std::filesystem::last_write_time(drives.C() / "Annual Report.text") - std::chrono::hours(48);
  std::filesystem::last_write_time(drives.C() / "Annual Report.text", stamp);
  const std::vector<dos::FindEntry> found = dos.Find("C:\\*.*", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(Run("COPY C:\\" + found[0].name + " D:\\"), Lines{"        1 File(s) copied"});
  EXPECT_EQ(TempDrives::Read(drives.D() / "Annual Report.text"), data);
  EXPECT_EQ(std::filesystem::last_write_time(drives.D() / "Annual Report.text"), stamp);
  // Copying again replaces the copy, under the same host name.
  TempDrives::Write(drives.C() / "Annual Report.text", "new");
  Run("COPY C:\\" + found[0].name + " D:\\");
  EXPECT_EQ(TempDrives::Tree(drives.D()), std::set<std::string>{"Annual Report.text"});
  EXPECT_EQ(TempDrives::Read(drives.D() / "Annual Report.text"), "new");
}

// Only owner_read is left on the target, so replacing it is refused, the count stays at 0 and the
// old contents remain.
TEST_F(InterpreterTest, CopyRefusesToReplaceAReadOnlyFile) {
  TempDrives::Write(drives.C() / "A.TXT", "new");
  TempDrives::Write(drives.D() / "A.TXT", "old");
  std::filesystem::permissions(drives.D() / "A.TXT", std::filesystem::perms::owner_read);
  EXPECT_EQ(Run("COPY C:\\A.TXT D:\\"), (Lines{"Access denied", "        0 File(s) copied"}));
  EXPECT_EQ(TempDrives::Read(drives.D() / "A.TXT"), "old");
}

// A link that leads off the drive lists as a file of its own, but a copy
// neither reads through it nor replaces it.
TEST_F(InterpreterTest, CopyDoesNotGoThroughALinkOffTheDrive) {
  // C:\LEAK.TXT and D:\A.TXT are symbolic links to one file outside both drive roots; C:\A.TXT and
  // C:\B.TXT are plain files.
  TempDrives::Write(drives.base / "outside" / "SECRET.TXT", "secret");
  std::filesystem::create_symlink(drives.base / "outside" / "SECRET.TXT", drives.C() / "LEAK.TXT");
  std::filesystem::create_symlink(drives.base / "outside" / "SECRET.TXT", drives.D() / "A.TXT");
  TempDrives::Write(drives.C() / "A.TXT", "a");
  TempDrives::Write(drives.C() / "B.TXT", "b");

  std::filesystem::create_directory(drives.D() / "SUB");
  // The link among the sources gives "Access denied" and is not counted, while the two plain files
  // are copied into SUB.
  EXPECT_EQ(Run("COPY C:\\*.* D:\\SUB"),
            (Lines{"C:\\A.TXT", "C:\\B.TXT", "Access denied", "        2 File(s) copied"}));
  EXPECT_EQ(TempDrives::Tree(drives.D() / "SUB"), (std::set<std::string>{"A.TXT", "B.TXT"}));
  // When the sources are joined into one target, the denied link fails the whole copy: the count
  // is 0 and ALL.TXT is not left behind.
  EXPECT_EQ(Run("COPY C:\\*.* D:\\ALL.TXT"),
            (Lines{"C:\\A.TXT", "C:\\B.TXT", "Access denied", "        0 File(s) copied"}));
  EXPECT_FALSE(std::filesystem::exists(drives.D() / "ALL.TXT"));
  // A link as the target is not replaced or written through: it stays a link and the outside file
  // keeps its contents.
  EXPECT_EQ(Run("COPY C:\\A.TXT D:\\"), (Lines{"Access denied", "        0 File(s) copied"}));
  EXPECT_TRUE(std::filesystem::is_symlink(drives.D() / "A.TXT"));
  EXPECT_EQ(TempDrives::Read(drives.base / "outside" / "SECRET.TXT"), "secret");
}

// A copy that fails part-way (here: the file size limit, which fails writes as
// a full disk does) leaves neither a half file nor a temporary one.
TEST_F(InterpreterTest, CopyFailingPartWayLeavesNoHalfFile) {
  TempDrives::Write(drives.C() / "BIG.DAT", std::string(1 << 20, 'b'));
  TempDrives::Write(drives.C() / "SMALL.DAT", "s");
  TempDrives::Write(drives.D() / "BIG.DAT", "previous");
  // RLIMIT_FSIZE is lowered to 64 KiB, well below the 1 MiB BIG.DAT, so writing the copy fails
  // partway.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64 << 10;
  // SIGXFSZ is ignored so that passing the limit makes the write return an error instead of the
  // signal ending the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const Lines shown = Run("COPY C:\\*.DAT D:\\");
  // The limit and handler are put back straight after Run, before any ASSERT can leave the
  // function early with them still in force.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  // Three rows: the first source's name, an error message whose wording is not checked, and a
  // count of 0; SMALL.DAT is not copied after the failure, so D: keeps only its earlier BIG.DAT.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "C:\\BIG.DAT");
  EXPECT_EQ(shown[2], "        0 File(s) copied");
  EXPECT_EQ(TempDrives::Tree(drives.D()), std::set<std::string>{"BIG.DAT"});
  EXPECT_EQ(TempDrives::Read(drives.D() / "BIG.DAT"), "previous");
}

TEST_F(InterpreterTest, EraseDeletesFilesAndReportsLikeDos) {
  TempDrives::Write(drives.C() / "A.TXT", "a");
  TempDrives::Write(drives.C() / "B.TXT", "b");
  TempDrives::Write(drives.C() / "KEEP.DAT", "k");
  TempDrives::Write(drives.C() / "RO.DAT", "r");
  std::filesystem::permissions(drives.C() / "RO.DAT", std::filesystem::perms::owner_read);
  struct Case {
    const char* line;
    Lines shown;
  };
  // In order: the first ERASE removes A.TXT, so the second finds nothing; DEL *.TXT then removes
  // B.TXT; the read-only RO.DAT is refused and stays.
  const Case cases[] = {
      {"ERASE C:\\A.TXT", {}},
      {"ERASE C:\\A.TXT", {"File not found"}},
      {"DEL C:\\*.TXT", {}},
      {"DEL C:\\NOPE\\X.TXT", {"Path not found"}},
      {"ERASE C:\\RO.DAT", {"Access denied"}},
      {"ERASE", {"Required parameter missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.shown);
  }
  EXPECT_EQ(TempDrives::Tree(drives.C()), (std::set<std::string>{"KEEP.DAT", "RO.DAT"}));
}

TEST_F(InterpreterTest, EraseOfAllFilesAsksFirst) {
  TempDrives::Write(drives.C() / "SUB" / "A.TXT", "a");
  backend.Type("xN");  // other keys are ignored until Y or N
  // The chosen key is echoed after the prompt; N keeps the file, and the lowercase y on the second
  // run is accepted and deletes it.
  EXPECT_EQ(Run("ERASE C:\\SUB\\*.*"),
            (Lines{"All files in directory will be deleted!", "Are you sure (Y/N)?N"}));
  EXPECT_TRUE(std::filesystem::exists(drives.C() / "SUB" / "A.TXT"));
  backend.Type("y");
  Run("ERASE C:\\SUB\\*.*");
  EXPECT_FALSE(std::filesystem::exists(drives.C() / "SUB" / "A.TXT"));
}

// None of these lines names a program that can be run: an existing file without a program
// extension, a name with no such file, a wildcard and a line full of host shell separators.
TEST_F(InterpreterTest, AnythingElseIsABadCommand) {
  TempDrives::Write(drives.C() / "README.TXT", "text");
  for (const char* line : {"FOO", "README.TXT", "README", "C:\\NOPE\\ZR", "*.EXE", "A;B|C&D"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), Lines{"Bad command or file name"});
  }
  // Nothing reached the runner, so none of these lines was handed on to run.
  EXPECT_TRUE(runner.records().empty());
}

TEST_F(InterpreterTest, ProgramsAreFoundAsDosFindsThem) {
  for (const char* name : {"ZR.EXE", "QUELMA.EXE"}) TempDrives::Write(drives.Home() / name, "");
  TempDrives::Write(drives.C() / "TOOL.COM", "");
  TempDrives::Write(drives.C() / "TOOL.EXE", "");
  std::filesystem::create_directory(drives.D() / "WORK");
  struct Case {
    const char* line;
    const char* run;  // the command line recorded
  };
  // Traces: a path without an extension gets .EXE; a bare "zr" is found under C:\QUORV, which maps
  // to the install directory; "D:" and "CD WORK" run no program (a null run) and only change the
  // state for the last case.
  const Case cases[] = {
      {"\\QUORV\\ZR C:\\*.*", "C:\\QUORV\\ZR.EXE C:\\*.*"},
      {"C:\\QUORV\\ZR.EXE C:\\DOS\\*.*", "C:\\QUORV\\ZR.EXE C:\\DOS\\*.*"},
      {"zr", "C:\\QUORV\\ZR.EXE"},  // found on the search path
      {"TOOL", "C:\\TOOL.COM"},     // .COM before .EXE
      {"tool.exe a b", "C:\\TOOL.EXE a b"},
      {"D:", nullptr},
      {"CD WORK", nullptr},
      {"QUELMA C", "D:\\QUORV\\QUELMA.EXE C"},  // \QUORV of the current drive
  };
  // Counts only the cases that must add a record, so each program case checks that exactly one new
  // record appeared.
  std::size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), Lines{});
    if (!c.run) continue;
    ASSERT_EQ(runner.records().size(), ++expected);
    EXPECT_EQ(runner.records().back().CommandText(), c.run);
  }
  // The last program ran in the host directory of D:\WORK and saw the DOS state.
  const ProgramLaunch& last = runner.records().back().program;
  // The program starts in the host directory behind D:\WORK, while its file is the one in the
  // install directory.
  EXPECT_EQ(last.workingDirectory, drives.D() / "WORK");
  EXPECT_EQ(last.hostPath, drives.Home() / "QUELMA.EXE");
  // Looks up the first environment entry with the name and compares its value; a missing name
  // counts as a mismatch.
  const auto has = [&](const std::string& name, const std::string& value) {
    for (const auto& [n, v] : last.environment)
      if (n == name) return v == value;
    return false;
  };
  EXPECT_TRUE(has("QUORV_DOS_DRIVE", "D"));
  EXPECT_TRUE(has("QUORV_DOS_DIR_D", "\\WORK"));
  EXPECT_TRUE(has("QUORV_DRIVE_C", drives.C().string()));
}

TEST_F(InterpreterTest, ProgramOutputGoesToTheRedirectionOrTheScreen) {
  TempDrives::Write(drives.Home() / "ZR.EXE", "");
  runner.SetStandIn("ZR.EXE", [](const ProgramLaunch& program, OutputSink& out, OutputSink&) {
    out.Write("listed " + program.arguments.at(0) + "\r\nTotal\r\n");
    return 0;
  });
  EXPECT_EQ(Run("\\QUORV\\ZR C:\\*.* > C:\\QUORV\\DIRFILE.DAT"), Lines{});
  EXPECT_EQ(TempDrives::Read(drives.Home() / "DIRFILE.DAT"), "listed C:\\*.*\r\nTotal\r\n");
  screen.ClearScreen(true);
  // The output starts where the cursor is, row 3, column 5, so the first row is indented by four
  // spaces, and the CR LF brings "Total" back to column 1 of row 4.
  screen.Locate(3, 5);
  shell.RunShell("\\QUORV\\ZR D:\\*.*");
  EXPECT_EQ(ScreenLines(), (Lines{"", "", "    listed D:\\*.*", "Total"}));
}

// A child writes its redirected output through us, so a full disk is seen by
// the interpreter and not only by the child (which might not say).
TEST(HostProcessRunnerTest, AFullDiskUnderAChildsRedirectionIsSeen) {
  // Every write to /dev/full fails with ENOSPC, so the child exits with 0 and yet the sink records
  // the error.
  FileSink full(open("/dev/full", O_WRONLY | O_CLOEXEC));
  HostProcessRunner runner;
  const ProgramLaunch echo{"C:\\ECHO.EXE", "/bin/echo", {"listed"}, "/", {}};
  EXPECT_EQ(runner.Run(echo, full, full, -1), 0);
  EXPECT_EQ(full.WriteError(), ENOSPC);

  // /dev/null takes any write, so the same run leaves no error recorded.
  FileSink fine(open("/dev/null", O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(runner.Run(echo, fine, fine, -1), 0);
  EXPECT_EQ(fine.WriteError(), 0);
}

// The prompt of an empty command line: a $SHELL that cannot be started makes
// way for /bin/sh (and says so); when that cannot start either, the answer
// names both. The shell reads its commands from a file here, and a note goes
// to standard error (a file too).
TEST(HostProcessRunnerTest, AnUnusableShellMakesWayForBinSh) {
  struct Case {
    const char* shell;
    bool binShMasked;
    std::vector<std::string> failure;
    std::string note;  // on standard error
    bool ran;          // the commands were run
  };
  const TempDir dir("shell-test");
  // A missing path and a directory give two different reasons a shell cannot start: the first is
  // not found, the second cannot be run.
  const std::string missing = (dir.path() / "no-such-shell").string();
  const std::string notAProgram = dir.path().string();
  const Case cases[] = {
      {"/bin/sh", false, {}, "", true},
      {missing.c_str(),
       false,
       {},
       "The shell " + missing + ": No such file or directory; /bin/sh instead.\n",
       true},
      {notAProgram.c_str(),
       false,
       {},
       "The shell " + notAProgram + ": Permission denied; /bin/sh instead.\n",
       true},
      {missing.c_str(),
       true,
       {missing + ": No such file or directory", "/bin/sh: Permission denied"},
       "The shell " + missing + ": No such file or directory; /bin/sh instead.\n",
       false},
  };
  // SHELL is saved before the cases change it and set again after the loop.
  const std::string savedShell = std::getenv("SHELL") ? std::getenv("SHELL") : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shell) + (c.binShMasked ? ", /bin/sh masked" : ""));
    std::optional<MaskedFile> masked;
    if (c.binShMasked) {
      // MaskedFile blocks /bin/sh for the case; where it cannot be set up the test is skipped with
      // the reason it gives.
      masked.emplace("/bin/sh");
      if (!masked->mounted()) GTEST_SKIP() << masked->why();
    }
    // The marker file is removed first so that its presence afterwards can only come from this
    // case's shell running the commands.
    std::filesystem::remove(dir.path() / "ran");
    TempDrives::Write(dir.path() / "commands", "echo yes > ran\n");
    TempDrives::Write(dir.path() / "errors", "");
    setenv("SHELL", c.shell, 1);
    // The real standard input and error are saved with dup, then replaced by the commands and
    // errors files, and restored after the shell returns so later output goes back to the
    // terminal.
    const int input = dup(STDIN_FILENO);
    const int errors = dup(STDERR_FILENO);
    for (const auto& [file, fd, flags] : {std::tuple{"commands", STDIN_FILENO, O_RDONLY},
                                          std::tuple{"errors", STDERR_FILENO, O_WRONLY}}) {
      const int opened = open((dir.path() / file).c_str(), flags | O_CLOEXEC);
      dup2(opened, fd);
      close(opened);
    }
    HostProcessRunner runner;
    // An empty list back means a shell started; otherwise it holds one line per shell that failed,
    // in the order tried.
    const std::vector<std::string> failure = runner.RunInteractiveShell(dir.path(), {});
    dup2(input, STDIN_FILENO);
    dup2(errors, STDERR_FILENO);
    close(input);
    close(errors);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(TempDrives::Read(dir.path() / "errors"), c.note);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "ran"), c.ran);
  }
  setenv("SHELL", savedShell.c_str(), 1);
}

// A source that cannot be read is a failure reading its drive: D: is /proc/self
// here, whose MEM opens as a plain file but gives an I/O error at its start.
TEST_F(InterpreterTest, ASourceThatCannotBeReadIsAFailureReadingItsDrive) {
  // A second Dos and interpreter share the console and runner but see D: rooted at /proc/self,
  // leaving the fixture's own drives untouched.
  dos::DriveMap map = drives.map;
  map.Root('D') = "/proc/self";
  dos::Dos proc(map);
  CommandInterpreter procShell(console, proc, runner);
  screen.ClearScreen(true);
  procShell.RunShell("COPY D:\\MEM C:\\");
  // C: is listed as well to prove that the failed copy left nothing there.
  EXPECT_EQ(ScreenLines(), (Lines{"General failure reading drive D", "        0 File(s) copied"}));
  EXPECT_EQ(TempDrives::Tree(drives.C()), std::set<std::string>{}) << "no file, no temporary";
}

// A command whose input and output are the same file finds it emptied, as the
// output is opened before the command reads, whether it is replaced or not: a
// real program (cat) reads its input from the descriptor it was given.
TEST_F(InterpreterTest, ARedirectionIntoTheInputFileEmptiesItFirst) {
  // The real cat is copied in and run through a host runner, so the redirection is checked with
  // true file descriptors.
  std::filesystem::copy_file("/bin/cat", drives.C() / "CAT.EXE");
  HostProcessRunner host;
  CommandInterpreter hostShell(console, dos, host);
  for (const char* line : {"C:\\CAT < \\QUORV\\IN.TXT > \\QUORV\\IN.TXT",
                           "C:\\CAT < \\QUORV\\IN.TXT > \\QUORV\\OUT.TXT"}) {
    TempDrives::Write(drives.Home() / "IN.TXT", "old contents\r\n");
    TempDrives::Write(drives.Home() / "OUT.TXT", "older contents\r\n");
    hostShell.RunShell(line);
    // Only the first line writes back into its own input file; that file is emptied, and the
    // OUT.TXT it did not name keeps its older contents.
    const bool same = std::string_view(line).ends_with("IN.TXT");
    EXPECT_EQ(TempDrives::Read(drives.Home() / "IN.TXT"), same ? "" : "old contents\r\n") << line;
    EXPECT_EQ(TempDrives::Read(drives.Home() / "OUT.TXT"),
              same ? "older contents\r\n" : "old contents\r\n")
        << line;
  }
}

// ">" empties a file in place, as a shell does, so a program that holds it
// open goes on writing into the file that has the name; only the suite's own
// work files in the install directory are replaced by new ones.
TEST_F(InterpreterTest, ARedirectionEmptiesUserFilesInPlaceAndReplacesWorkFiles) {
  // For each case the file is held open for appending before the redirection, and the inode seen
  // through that descriptor is compared with the one the name has afterwards.
  const struct {
    const char* line;
    std::filesystem::path file;
    bool replaced;
  } cases[] = {
      {"ECHO new > C:\\LOG.TXT", drives.C() / "LOG.TXT", false},
      {"ECHO new > \\QUORV\\..\\LOG.TXT", drives.C() / "LOG.TXT", false},
      {"ECHO new > \\QUORV\\INFOFILE.DAT", drives.Home() / "INFOFILE.DAT", true},
      {"ECHO new > C:\\QUORV\\DIRFILE.DAT", drives.Home() / "DIRFILE.DAT", true},
  };
  for (const auto& c : cases) {
    TempDrives::Write(c.file, "old contents\r\n");
    const int held = open(c.file.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(held, 0);
    struct stat before {};
    ASSERT_EQ(fstat(held, &before), 0);
    Run(c.line);
    struct stat after {};
    ASSERT_EQ(stat(c.file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced) << c.line;
    // Either way the name ends up holding only ECHO's line, which ends in CR LF.
    EXPECT_EQ(TempDrives::Read(c.file), "new\r\n") << c.line;
    close(held);
  }
}

TEST_F(InterpreterTest, AMissingProgramLeavesAnEmptyRedirectionFile) {
  // The redirection file is created before the program is looked up, so it remains, empty, when
  // the lookup fails.
  EXPECT_EQ(Run("\\QUORV\\MAVO.EXE > \\QUORV\\INFOFILE.DAT"), Lines{"Bad command or file name"});
  EXPECT_EQ(TempDrives::Read(drives.Home() / "INFOFILE.DAT"), "");
}

TEST_F(InterpreterTest, BatchFilesRunLineByLine) {
  TempDrives::Write(drives.Home() / "ZR.EXE", "");
  std::filesystem::create_directory(drives.C() / "SUB");
  // Trace: %0 to %2 are filled from the command line, so VER writes to C:\V.TXT and ZR receives
  // C:\*.*; "%%" becomes one "%". The empty line and the label run nothing, and the Ctrl-Z byte
  // ends the file, so the VER after it never runs.
  TempDrives::Write(drives.C() / "RUN.BAT",
                    "@ECHO OFF\r\n"
                    "REM the parameters: %0 %1 %2\r\n"
                    "CD SUB\r\n"
                    "VER > %1\r\n"
                    "\r\n"
                    ":label\r\n"
                    "\\QUORV\\ZR %2 100%%\r\n"
                    "ECHO done\r\n"
                    "\x1a"
                    "VER > C:\\NOT.TXT\r\n");
  EXPECT_EQ(Run("C:\\RUN C:\\V.TXT C:\\*.*"), Lines{"done"});
  EXPECT_EQ(TempDrives::Read(drives.C() / "V.TXT"), kVersionText);
  // The CD inside the batch file keeps its effect after the batch file ends.
  EXPECT_EQ(dos.CurrentDirectory(), "C:\\SUB");
  // A single record also shows that the empty line in the batch file did not start a shell.
  ASSERT_EQ(runner.records().size(), 1u);
  EXPECT_EQ(runner.records()[0].CommandText(), "C:\\QUORV\\ZR.EXE C:\\*.* 100%");
  EXPECT_FALSE(std::filesystem::exists(drives.C() / "NOT.TXT"));
}

TEST_F(InterpreterTest, BatchFilesEchoTheirCommandsUnlessTurnedOff) {
  TempDrives::Write(drives.C() / "ECHOED.BAT", "CD\r\n@CD\r\nECHO OFF\r\nCD\r\n");
  // With echo on, each command follows an empty row and the "C:\>" prompt; "@CD" shows only its
  // output, and ECHO OFF is echoed itself before the last CD runs silently.
  EXPECT_EQ(Run("ECHOED"), (Lines{"", "C:\\>CD", "C:\\", "C:\\", "", "C:\\>ECHO OFF", "C:\\"}));
  // A batch file started from another one takes over; CALL comes back.
  TempDrives::Write(drives.C() / "FIRST.BAT",
                    "@ECHO OFF\r\nCALL SECOND\r\nSECOND\r\nECHO never\r\n");
  TempDrives::Write(drives.C() / "SECOND.BAT", "@ECHO second\r\n");
  // CALL SECOND comes back and prints once; the plain SECOND prints again but never returns, so
  // "ECHO never" does not run.
  EXPECT_EQ(Run("FIRST"), (Lines{"second", "second"}));
}

TEST_F(InterpreterTest, AnEmptyLineHandsTheTerminalToTheUsersShell) {
  std::filesystem::create_directory(drives.C() / "sub dir");
  std::string alias;
  // The directory's host name has a space, so CD uses the DOS name that Find reports for it.
  for (const dos::FindEntry& entry : dos.Find("C:\\*.*", dos::kAttrDirectory))
    if (entry.hostName == "sub dir") alias = entry.name;
  shell.RunShell("CD " + alias);
  // A line of spaces counts as empty and starts the user's shell in the host directory behind the
  // current one, with the terminal suspended once and resumed once.
  shell.RunShell("   ");
  ASSERT_EQ(runner.records().size(), 1u);
  EXPECT_EQ(runner.records()[0].kind, RecordingProcessRunner::Record::Kind::Shell);
  EXPECT_EQ(runner.records()[0].shellDirectory, drives.C() / "sub dir");
  EXPECT_EQ(backend.suspends(), 1);
  EXPECT_EQ(backend.resumes(), 1);
  EXPECT_FALSE(shell.ShellFailed());

  // When no shell starts, the page says why.
  runner.shellFailure = {"/no/shell: No such file or directory", "/bin/sh: Permission denied"};
  screen.ClearScreen(true);
  shell.RunShell("");
  EXPECT_TRUE(shell.ShellFailed());
  // Each failure the runner reports is listed under a heading, indented by two spaces.
  EXPECT_EQ(ScreenLines(), (Lines{"Cannot start a shell:", "  /no/shell: No such file or directory",
                                  "  /bin/sh: Permission denied"}));
  // Any later command clears the failed state again.
  shell.RunShell("VER");
  EXPECT_FALSE(shell.ShellFailed());
}

TEST_F(InterpreterTest, RunProgramReplacesTheProcess) {
  TempDrives::Write(drives.Home() / "SALVORN.EXE", "");
  // RunProgram does not return on success: it throws ProgramReplaced carrying the full DOS path,
  // after suspending the terminal and recording a replacement.
  try {
    shell.RunProgram("\\QUORV\\SALVORN.EXE");
    FAIL() << "RunProgram returned";
  } catch (const ProgramReplaced& replaced) {
    EXPECT_EQ(replaced.dosPath, "C:\\QUORV\\SALVORN.EXE");
  }
  EXPECT_EQ(backend.suspends(), 1);
  ASSERT_EQ(runner.records().size(), 1u);
  EXPECT_EQ(runner.records()[0].kind, RecordingProcessRunner::Record::Kind::Replace);

  // A program that cannot be found throws a DosError before the terminal is suspended, so the
  // suspend count stays at one.
  try {
    shell.RunProgram("\\QUORV\\VORN.EXE");
    FAIL() << "RunProgram returned";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number, dos::kFileNotFound);
  }
  EXPECT_EQ(backend.suspends(), 1);  // the terminal was never given away
}

}  // namespace
}  // namespace quorv
