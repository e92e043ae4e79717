/*
 * Tests SALVORN, which reads EXECFILE.BAT from the install directory and runs its lines through
 * the command interpreter. As checked here, only a native program on the last line is handed the
 * terminal. Runner wires a temporary drive C:, a scripted console backend, a recording process
 * runner and a terminal hand-over into one CommandInterpreter. A test can write an exec file, Run
 * it, and inspect the page, the recorded launches and the suspends. Other tests cover
 * native-program detection, the key prompt and finding the file manager.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "companions/salvorn/BatchRunner.h"
#include "companions/salvorn/ZentrelPath.h"
#include "platform/Console.h"
#include "platform/command/OutputSink.h"
#include "platform/script/PageText.h"
#include "platform/script/ScriptBackend.h"
#include "tests/TempDir.h"

namespace quorv::salvorn {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view contents, bool executable = false) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CR LF and the end-of-file byte exactly as written.
  std::ofstream(path, std::ios::binary) << contents;
  if (executable) fs::permissions(path, fs::perms::owner_all);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The batch runner in-process: drive C: and the install directory on a
// temporary disk, scripted keys, programs recorded instead of started.
struct Runner {
  // Map() runs while the members are being constructed; `top` is declared before `dos`, so its
  // directory already exists.
  Runner() : dos(Map()) {}
  dos::DriveMap Map() const {
    dos::DriveMap map;
    map.Root('C') = top.path() / "c";
    map.installDir = top.path() / "quorv";
    // Both directories must exist before Dos receives the map.
    fs::create_directories(map.Root('C'));
    fs::create_directories(map.installDir);
    return map;
  }
  fs::path C(const std::string& relative) const { return top.path() / "c" / relative; }
  void ExecFile(std::string_view contents) {
    WriteFile(top.path() / "quorv" / "EXECFILE.BAT", contents);
  }
  // The exec file is read fresh from the install directory on every call.
  void Run() { RunExecFile(interpreter, handOver, ReadExecFile(dos)); }
  std::string Screen() const { return PageText(backend.presented()); }

  TempDir top{"salvorn-test"};
  dos::Dos dos;
  ScriptBackend backend;
  quorv::Screen screen;
  Console console{screen, backend};
  RecordingProcessRunner recorder;
  int clears = 0;  // of the terminal, before a program gets it
  TerminalHandOver handOver{recorder, backend, [this] { ++clears; }};
  // Each of these members uses the ones declared above it, so their order here is also their
  // construction order.
  CommandInterpreter interpreter{console, dos, handOver};
};

TEST(Salvorn, ReadsTheLinesUpToTheEndOfFileMark) {
  Runner r;
  // The \x1a byte ends the file: the line after it is never returned, and line ends are stripped.
  r.ExecFile("C:\r\nCHDIR C:\\UTIL\r\nC:\\UTIL\\RUN.BAT\x1a\r\nignored\r\n");
  EXPECT_EQ(ReadExecFile(r.dos),
            (std::vector<std::string>{"C:", "CHDIR C:\\UTIL", "C:\\UTIL\\RUN.BAT"}));
  fs::remove(r.top.path() / "quorv" / "EXECFILE.BAT");
  // Without the file, ReadExecFile throws DosError rather than returning no lines.
  EXPECT_THROW(ReadExecFile(r.dos), DosError);
}

TEST(Salvorn, RunsABatchFileLineByLineInItsDirectory) {
  // Names with characters a host shell would act on, and a % that a batch
  // file would take for a parameter, run as they are.
  for (const std::string name : {"RUN.BAT", "A&B$(1).BAT", "P%1.BAT", "Q`ID`.BAT"}) {
    Runner r;
    // %0 expands to the path the batch file was started by, which the MADE.TXT check expects.
    WriteFile(r.C("UTIL/" + name), "ECHO made by %0 > MADE.TXT\r\nVER\r\n");
    r.ExecFile("C:\r\nCHDIR C:\\UTIL\r\nC:\\UTIL\\" + name + "\x1a\r\n");
    // Moving to the root first means the exec file's CHDIR must take effect for the run to work.
    r.interpreter.RunShell("CHDIR \\");
    r.Run();
    EXPECT_EQ(ReadFile(r.C("UTIL/MADE.TXT")), "made by C:\\UTIL\\" + name + "\r\n") << name;
    // The directory the batch file ran in stays current after the run.
    EXPECT_EQ(r.dos.CurrentDirectory(), "C:\\UTIL") << name;
    r.console.Present();
    // The page shows each batch line echoed after its prompt.
    EXPECT_NE(r.Screen().find("C:\\UTIL>ECHO made by C:\\UTIL\\" + name + " > MADE.TXT"),
              std::string::npos)
        << name;
    EXPECT_NE(r.Screen().find(CommandInterpreter::kVersionLine), std::string::npos) << name;
    // No native program ran, so the terminal was never handed over, suspended or cleared.
    EXPECT_FALSE(r.handOver.TerminalUsed()) << name;
    EXPECT_EQ(r.backend.suspends(), 0) << name;
    EXPECT_EQ(r.clears, 0) << name;
  }
}

TEST(Salvorn, TheChosenNativeProgramGetsTheTerminal) {
  Runner r;
  WriteFile(r.C("BIN/TOOL.EXE"), "", true);
  WriteFile(r.C("BIN/HELPER.EXE"), "", true);
  int terminalRuns = 0, pageRuns = 0;
  auto count = [&](const ProgramLaunch&, OutputSink& out, OutputSink& err) {
    // A run counts as a terminal run when both sinks are one object on standard output, and as a
    // page run when the sink has no descriptor.
    if (out.Descriptor() == STDOUT_FILENO && &err == &out) ++terminalRuns;
    if (out.Descriptor() < 0) ++pageRuns;
    return 0;
  };
  r.recorder.SetStandIn("TOOL.EXE", count);
  r.recorder.SetStandIn("HELPER.EXE", count);
  // HELPER on the third line is found by name in the current directory, and TOOL.EXE on the last
  // line gets the terminal.
  r.ExecFile("C:\r\nCHDIR C:\\BIN\r\nHELPER\r\nC:\\BIN\\TOOL.EXE\x1a\r\n");
  r.Run();
  EXPECT_EQ(terminalRuns, 1);  // TOOL.EXE, the program of the last line
  EXPECT_EQ(pageRuns, 1);      // HELPER on an earlier line writes on the page
  EXPECT_TRUE(r.handOver.TerminalUsed());
  EXPECT_EQ(r.backend.suspends(), 1);
  EXPECT_EQ(r.backend.resumes(), 0);  // its output stays in view
  EXPECT_EQ(r.clears, 1);
  ASSERT_EQ(r.recorder.records().size(), 2u);
  // The second record is TOOL.EXE, launched with C:\BIN's host directory as its working directory.
  EXPECT_EQ(r.recorder.records()[1].program.dosPath, "C:\\BIN\\TOOL.EXE");
  EXPECT_EQ(r.recorder.records()[1].program.workingDirectory, r.C("BIN"));
}

TEST(Salvorn, WhatCannotRunIsReportedOnThePage) {
  const struct {
    const char* line;
    bool standInFails;
    const char* message;
  } cases[] = {
      {"C:\\BIN\\GONE.EXE", false, "Bad command or file name"},
      {"C:\\BIN\\README.TXT", false, "Bad command or file name"},
      {"C:\\BIN\\TOOL.EXE", true, "Cannot execute C:\\BIN\\TOOL.EXE"},
  };
  for (const auto& c : cases) {
    Runner r;
    WriteFile(r.C("BIN/TOOL.EXE"), "", true);
    WriteFile(r.C("BIN/README.TXT"), "text");
    r.recorder.SetStandIn("TOOL.EXE", [&](const ProgramLaunch&, OutputSink&, OutputSink&) {
      return c.standInFails ? -1 : 0;
    });
    r.ExecFile(std::string("C:\r\nCHDIR C:\\BIN\r\n") + c.line + "\x1a\r\n");
    r.Run();
    r.console.Present();
    EXPECT_NE(r.Screen().find(c.message), std::string::npos) << c.line;
    EXPECT_FALSE(r.handOver.TerminalUsed()) << c.line;
    // Every suspend is matched by a resume, so the page comes back after a failure.
    EXPECT_EQ(r.backend.resumes(), r.backend.suspends()) << c.line;
  }
}

TEST(Salvorn, KnowsANativeProgramFromABatchFile) {
  Runner r;
  WriteFile(r.C("A/BOTH.EXE"), "");
  WriteFile(r.C("A/BOTH.BAT"), "");
  WriteFile(r.C("A/ONLY.BAT"), "");
  const struct {
    const char* line;
    bool native;
  } cases[] = {
      {"C:\\A\\X.EXE", true}, {"C:\\A\\X.COM arg", true}, {"C:\\A\\ONLY.BAT", false},
      {"C:\\A\\BOTH", true},  {"C:\\A\\ONLY", false},     {"CHDIR \\", false},
      {"C:", false},          {"C:\\A\\X.TXT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsNativeProgram(r.dos, c.line), c.native) << c.line;
}

TEST(Salvorn, WaitsForAKeyTypedAfterThePrompt) {
  Runner r;
  r.screen.Write("output");
  // A key stamped at time 0 was typed before the prompt, so it is ignored, and the script runs
  // out, throwing ScriptEnded.
  r.backend.At(0, KeyEvent{'a', 0});  // typed while the program ran: does not count
  EXPECT_THROW(AwaitKeyOnPage(r.console), ScriptEnded);
  // The earlier output stays on row 1, and the return prompt appears on row 3.
  EXPECT_EQ(RowText(r.backend.presented(), 1), "output");
  EXPECT_EQ(RowText(r.backend.presented(), 3), std::string(kReturnPrompt));

  Runner s;
  // After one idle step, 'b' arrives after the prompt, which ends the wait and uses up the script.
  s.backend.At(0, KeyEvent{'a', 0}).Idle(1).Key('b');
  AwaitKeyOnPage(s.console);  // ends at 'b'
  EXPECT_TRUE(s.backend.Exhausted());
}

TEST(Salvorn, FindsTheFileManagerToReturnTo) {
  TempDir t{"salvorn-test"};
  const fs::path set = t.path() / "set" / "zentrel";
  const fs::path beside = t.path() / "bin" / "zentrel";
  const fs::path onPath = t.path() / "path2" / "zentrel";
  const fs::path notProgram = t.path() / "path1" / "zentrel";
  WriteFile(set, "", true);
  WriteFile(beside, "", true);
  WriteFile(onPath, "", true);
  WriteFile(notProgram, "");
  // Read permission alone makes this file no program, so the search passes over it.
  fs::permissions(notProgram, fs::perms::owner_read);
  const fs::path self = t.path() / "bin" / "salvorn";
  const fs::path elsewhere = t.path() / "quorv" / "SALVORN.EXE";
  // An empty entry sits between path1 and path2.
  const std::string path = (t.path() / "path1").string() + "::" + (t.path() / "path2").string();

  // An explicit path wins when it exists; a missing, null or empty one falls back to zentrel
  // beside the running program.
  EXPECT_EQ(FindZentrel(set.c_str(), self, path.c_str()), set);
  EXPECT_EQ(FindZentrel((t.path() / "missing").c_str(), self, path.c_str()), beside);
  EXPECT_EQ(FindZentrel(nullptr, self, path.c_str()), beside);
  // With nothing beside the program, PATH finds path2's copy after skipping path1's file, which is
  // not executable; with no PATH either, nothing is found.
  EXPECT_EQ(FindZentrel("", elsewhere, path.c_str()), onPath);
  EXPECT_EQ(FindZentrel(nullptr, elsewhere, nullptr), std::nullopt);
}

}  // namespace
}  // namespace quorv::salvorn
