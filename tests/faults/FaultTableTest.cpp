// Every file operation of the file manager against every kind of device
// failure: the program reports the error and goes on, no source file loses a
// byte, and no half-written file keeps a real name.
//
// Cells left out, and why:
// - ENOSPC on erase, remove directory and the viewer: deleting and reading
//   allocate nothing, so a full disk cannot fail them.
// - A vanished file in the middle of a read or a write: the open descriptor
//   keeps the data, so nothing fails; vanishing is tested where a path is used.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "companions/zr/ZrListing.h"
#include "platform/InputEvent.h"
#include "tests/faults/Faults.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
using faults::Call;
using faults::kVanish;

// Text that differs from byte to byte, so that a cut or shifted copy shows.
std::string Bytes(std::size_t count, unsigned seed) {
  std::string text(count, ' ');
  for (std::size_t i = 0; i < count; ++i)
    text[i] = static_cast<char>('A' + (i * seed + i / 7) % 26);
  return text;
}
constexpr std::size_t kSourceSize = 200 * 1024;

// The files every cell starts with, below C: (the right pane lists C:\DST).
const std::map<std::string, std::string>& Originals() {
  static const std::map<std::string, std::string> files = {
      {"SRC.TXT", Bytes(kSourceSize, 7)},
      {"TWO.TXT", Bytes(5000, 11)},
      {"DST/TWO.TXT", Bytes(3000, 17)},  // an older TWO.TXT
      {"FULL/IN.TXT", Bytes(300, 13)},
  };
  return files;
}

// CopyCheck and EraseCheck: F2 or F5 alone, for faults that end the command at
// its check of the source, before its dialog is answered.
enum class Op {
  Copy,
  CopyCheck,
  CopyAll,
  Move,
  MoveOverOlder,  // TWO.TXT, onto the older TWO.TXT of C:\DST
  Erase,
  EraseCheck,
  Rename,
  MakeDir,
  RemoveDir,
  RemoveFullDir,
  RemoveFullDirProbe,  // F8, Y alone on FULL: up to the look for subdirectories
  List,
  View,
};

// How the program answers the fault.
enum class Shows {
  Box,   // the red error box with `text` as its message
  Text,  // `text` somewhere on the screen, and no error box
  Exit,  // the error box with `text`, and the program ends
};

struct Cell {
  const char* name;
  Op op;
  faults::Rule rule;
  Shows shows;
  std::string text;
  std::string gone = {};  // a file the fault removes (C:-relative)
  // The rule is armed as the n-th listing starts; 0: once the start-up
  // listings are done (before anything the operation does).
  int armAtListing = 0;
};

// clang-format off
const Cell kCells[] = {
    // Copy: F2, then F (one file) or A (all files); F2 alone where the check
    // of the source fails before the dialog.
    {"CopyDiskFull", Op::Copy, {Call::Write, "/c/DST/.quorv-copy-", ENOSPC, 0, 64 * 1024}, Shows::Text, "Insufficient disk space"},
    // A source that cannot be read (every read from 64 KiB on fails) is told
    // apart from a target that cannot be written.
    {"CopyReadError", Op::Copy, {Call::Read, "/c/SRC.TXT", EIO, 0, 64 * 1024, 0}, Shows::Text, "General failure reading drive C"},
    {"CopyWriteError", Op::Copy, {Call::Write, "/c/DST/.quorv-copy-", EIO, 0, 64 * 1024}, Shows::Text, "General failure writing drive C"},
    {"CopyCheckDenied", Op::CopyCheck, {Call::Open, "/c/SRC.TXT", EACCES}, Shows::Box, " Path/File access "},
    {"CopyCreateDenied", Op::Copy, {Call::Open, "/c/DST/.quorv-copy-", EACCES}, Shows::Text, "Access denied"},
    {"CopySourceVanishedAtCheck", Op::CopyCheck, {Call::Open, "/c/SRC.TXT", kVanish}, Shows::Box, " File not found ", "SRC.TXT"},
    {"CopySourceVanishedAtCopy", Op::Copy, {Call::Open, "/c/SRC.TXT", kVanish, 1}, Shows::Text, "File not found", "SRC.TXT"},
    {"CopyAllDiskFullOnSecond", Op::CopyAll, {Call::Write, "/c/DST/.quorv-copy-", ENOSPC, 0, kSourceSize + 1000}, Shows::Text, "Insufficient disk space"},
    // Move: F4, Y. A copy that failed must keep the source, also where an
    // older file of its name is in the way.
    {"MoveDiskFull", Op::Move, {Call::Write, "/c/DST/.quorv-copy-", ENOSPC, 0, 64 * 1024}, Shows::Box, " File not found "},
    {"MoveReadError", Op::Move, {Call::Read, "/c/SRC.TXT", EIO, 0, 64 * 1024}, Shows::Box, " File not found "},
    {"MoveOverOlderDiskFull", Op::MoveOverOlder, {Call::Write, "/c/DST/.quorv-copy-", ENOSPC, 0, 1000}, Shows::Text, "Nothing erased: the copy is not complete"},
    {"MoveEraseDenied", Op::Move, {Call::Unlink, "/c/SRC.TXT", EACCES}, Shows::Text, "Access denied"},
    {"MoveCopyVanished", Op::Move, {Call::Open, "/c/DST/SRC.TXT", kVanish}, Shows::Box, " File not found "},
    // Erase: F5, Y; F5 alone where the check fails.
    {"EraseIoError", Op::Erase, {Call::Unlink, "/c/SRC.TXT", EIO}, Shows::Text, "General failure"},
    {"EraseDenied", Op::Erase, {Call::Unlink, "/c/SRC.TXT", EACCES}, Shows::Text, "Access denied"},
    {"EraseVanishedAtCheck", Op::EraseCheck, {Call::Open, "/c/SRC.TXT", kVanish}, Shows::Box, " File not found ", "SRC.TXT"},
    // Rename: F3, NEW.TXT, Enter.
    {"RenameDiskFull", Op::Rename, {Call::Rename, "/c/SRC.TXT", ENOSPC}, Shows::Box, " Disk full "},
    {"RenameIoError", Op::Rename, {Call::Rename, "/c/SRC.TXT", EIO}, Shows::Box, " Device I/O error "},
    {"RenameDenied", Op::Rename, {Call::Rename, "/c/SRC.TXT", EACCES}, Shows::Box, " Path/File access "},
    {"RenameVanished", Op::Rename, {Call::Rename, "/c/SRC.TXT", kVanish}, Shows::Box, " File not found ", "SRC.TXT"},
    // Make directory NEW in C:\DST: Right (to that pane), F7, NEW, Enter.
    {"MakeDirDiskFull", Op::MakeDir, {Call::MakeDir, "/c/DST/NEW", ENOSPC}, Shows::Box, " Disk full "},
    {"MakeDirIoError", Op::MakeDir, {Call::MakeDir, "/c/DST/NEW", EIO}, Shows::Box, " Device I/O error "},
    {"MakeDirDenied", Op::MakeDir, {Call::MakeDir, "/c/DST/NEW", EACCES}, Shows::Box, " Path/File access "},
    {"MakeDirParentVanished", Op::MakeDir, {Call::MakeDir, "/c/DST", kVanish}, Shows::Box, " Path not found ", "DST/TWO.TXT"},
    // Remove the empty directory OLD: F8, Y. Any failure but a bad name leads
    // to the offer to erase its files.
    {"RemoveDirIoError", Op::RemoveDir, {Call::RemoveDir, "/c/OLD", EIO}, Shows::Text, " Caution directory is not empty ! "},
    {"RemoveDirDenied", Op::RemoveDir, {Call::RemoveDir, "/c/OLD", EACCES}, Shows::Text, " Caution directory is not empty ! "},
    {"RemoveDirVanished", Op::RemoveDir, {Call::RemoveDir, "/c/OLD", kVanish}, Shows::Text, " Caution directory is not empty ! "},
    // Remove FULL, erasing its file first: F8, Y, Y.
    {"EraseFilesIoError", Op::RemoveFullDir, {Call::Unlink, "/c/FULL/IN.TXT", EIO}, Shows::Box, " Device I/O error "},
    {"EraseFilesDenied", Op::RemoveFullDir, {Call::Unlink, "/c/FULL/IN.TXT", EACCES}, Shows::Box, " Path/File access "},
    {"EraseFilesVanished", Op::RemoveFullDir, {Call::Unlink, "/c/FULL/IN.TXT", kVanish}, Shows::Box, " File not found ", "FULL/IN.TXT"},
    // The look for subdirectories of FULL lists it into the listing file too.
    {"RemoveDirProbeDiskFull", Op::RemoveFullDirProbe, {Call::Write, "DIRFILE.DAT", ENOSPC, 0, 100}, Shows::Box, " Disk full ", {}, 3},
    // Listing C:\DST in the left pane (Enter on it): the probe's directory
    // read, then the listing file written by the lister and read back.
    {"ListProbeDenied", Op::List, {Call::OpenDir, "/c/DST", EACCES}, Shows::Box, " Path/File access "},
    {"ListProbeIoError", Op::List, {Call::ReadDir, "/c/DST", EIO}, Shows::Box, " Device I/O error "},
    {"ListDirectoryVanished", Op::List, {Call::OpenDir, "/c/DST", kVanish}, Shows::Box, " Path not found ", "DST/TWO.TXT"},
    // The lister's own read fails after the probe passed: it leaves the listing
    // file empty, and an empty listing shows as an empty pane.
    {"ListerReadDenied", Op::List, {Call::OpenDir, "/c/DST", EACCES, 1}, Shows::Text, "0 File(s)"},
    {"ListerReadIoError", Op::List, {Call::ReadDir, "/c/DST", EIO, 4}, Shows::Text, "0 File(s)"},
    {"ListFileDiskFull", Op::List, {Call::Write, "DIRFILE.DAT", ENOSPC, 0, 100}, Shows::Exit, " Disk full ", {}, 3},
    {"ListFileReadError", Op::List, {Call::Read, "DIRFILE.DAT", EIO}, Shows::Box, " Device I/O error ", {}, 3},
    {"ListFileOpenDenied", Op::List, {Call::Open, "DIRFILE.DAT", EACCES}, Shows::Box, " Path/File access ", {}, 3},
    // The viewer: Alt+F1, T. A read error ends the view as if the file ended.
    {"ViewOpenDenied", Op::View, {Call::Open, "/c/SRC.TXT", EACCES}, Shows::Box, " Path/File access "},
    {"ViewReadError", Op::View, {Call::Read, "/c/SRC.TXT", EIO}, Shows::Text, "Press ESC to exit"},
    {"ViewVanished", Op::View, {Call::Open, "/c/SRC.TXT", kVanish}, Shows::Box, " File not found ", "SRC.TXT"},
};
// clang-format on

void PrintTo(const Cell& cell, std::ostream* out) {
  *out << cell.name;
}

// The file manager over the cell's files; the lister stand-in arms the rule.
struct FaultHarness : ZentrelHarness {
  FaultHarness(const faults::Rule& rule, int armAtListing) : ZentrelHarness("C:\\DST") {
    for (const auto& [name, contents] : Originals()) drives.File(name, contents);
    drives.Dir("DST");
    drives.Dir("OLD");
    drives.FixTimes();
    runner.SetStandIn("ZR.EXE", [this, rule, armAtListing](const ProgramLaunch& launch,
                                                           OutputSink& out, OutputSink&) {
      ++listings_;
      if (listings_ == armAtListing) faults::Arm(rule);
      out.Write(zr::Listing(dos, launch.arguments.empty() ? "*.*" : launch.arguments[0]));
      if (armAtListing == 0 && listings_ == 2) faults::Arm(rule);
      return 0;
    });
  }
  ~FaultHarness() { faults::Disarm(); }

 private:
  int listings_ = 0;
};

// Index of an entry of the left pane after start-up (the pane is sorted).
int LeftIndexOf(const std::string& name) {
  static std::map<std::string, int> indexes;
  if (indexes.empty()) {
    FaultHarness h({Call::Open, "never", EIO}, -1);
    h.backend.Idle(6);
    h.Run();
    for (int i = 1; i <= h.z.s.LeftCount; ++i) {
      const PaneEntry& entry = EntryAt(h.z.s, PaneSide::Left, i);
      indexes[IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry)] = i;
    }
  }
  return indexes.at(name);
}

void Script(ScriptBackend& b, Op op) {
  auto startOn = [&](const std::string& name) {
    b.Idle(6);
    for (int i = 1; i < LeftIndexOf(name); ++i) b.Extended(scan::Down);
  };
  switch (op) {
    case Op::Copy:
      startOn("SRC.TXT");
      b.Extended(scan::F2).Key('F');
      break;
    case Op::CopyCheck:
      startOn("SRC.TXT");
      b.Extended(scan::F2);
      break;
    case Op::CopyAll:
      startOn("SRC.TXT");
      b.Extended(scan::F2).Key('A');
      break;
    case Op::Move:
      startOn("SRC.TXT");
      b.Extended(scan::F4).Key('Y');
      break;
    case Op::MoveOverOlder:
      startOn("TWO.TXT");
      b.Extended(scan::F4).Key('Y');
      break;
    case Op::Erase:
      startOn("SRC.TXT");
      b.Extended(scan::F5).Key('Y');
      break;
    case Op::EraseCheck:
      startOn("SRC.TXT");
      b.Extended(scan::F5);
      break;
    case Op::Rename:
      startOn("SRC.TXT");
      b.Extended(scan::F3).Type("NEW.TXT").Key('\r');
      break;
    case Op::MakeDir:
      startOn("DST");
      b.Extended(scan::Right).Extended(scan::F7).Type("NEW").Key('\r');
      break;
    case Op::RemoveDir:
      startOn("OLD");
      b.Extended(scan::F8).Key('Y');
      break;
    case Op::RemoveFullDir:
      startOn("FULL");
      b.Extended(scan::F8).Key('Y').Idle(1).Key('Y');
      break;
    case Op::RemoveFullDirProbe:
      startOn("FULL");
      b.Extended(scan::F8).Key('Y');
      break;
    case Op::List:
      startOn("DST");
      b.Key('\r');
      break;
    case Op::View:
      startOn("SRC.TXT");
      b.Extended(scan::AltF1).Key('T');
      break;
  }
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// No source file lost a byte, and every other file on the drive is a
// complete copy of one of them: nothing half-written kept a real name.
void ExpectFilesSound(const FaultHarness& h, const Cell& cell) {
  for (const auto& [name, contents] : Originals()) {
    if (name == cell.gone) continue;
    EXPECT_EQ(Read(h.drives.c() / name), contents) << name << " changed";
  }
  for (const auto& entry : fs::recursive_directory_iterator(h.drives.c())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".quorv-copy-")) << "temporary file left: " << entry.path();
    const std::string relative = fs::relative(entry.path(), h.drives.c()).string();
    if (Originals().contains(relative)) continue;
    const auto original = Originals().find(name);
    EXPECT_TRUE(original != Originals().end() && Read(entry.path()) == original->second)
        << "incomplete or unknown file " << relative;
  }
}

class FaultTable : public ::testing::TestWithParam<Cell> {};

TEST_P(FaultTable, ReportsKeepsFilesAndGoesOn) {
  const Cell& cell = GetParam();

  // The script ends while the program shows its answer to the fault.
  FaultHarness shown(cell.rule, cell.armAtListing);
  Script(shown.backend, cell.op);
  const bool ended = shown.Run();
  ASSERT_GE(faults::Fired(), 1) << "the fault never fired";
  RecordProperty("fired", faults::Fired());
  faults::Disarm();  // a rule that fires every time must not hit the checks below
  const bool box = shown.TextAt(12, 38, 5) == "ERROR";
  const std::string screen = shown.ScreenText();
  if (cell.shows == Shows::Text) {
    EXPECT_FALSE(box) << screen;
    EXPECT_NE(screen.find(cell.text), std::string::npos) << screen;
  } else {
    EXPECT_TRUE(box) << screen;
    EXPECT_NE(shown.Row(14).find(cell.text), std::string::npos) << screen;
  }
  EXPECT_EQ(ended, cell.shows == Shows::Exit) << screen;
  if (cell.shows == Shows::Exit) {
    EXPECT_EQ(shown.z.exitCode, 1);
  }
  ExpectFilesSound(shown, cell);
  if (cell.shows == Shows::Exit) return;

  // Then the program goes on: after the report, Left and Right still choose
  // the pane, and the run ends only because the script does.
  for (const PaneSide pane : {PaneSide::Left, PaneSide::Right}) {
    FaultHarness h(cell.rule, cell.armAtListing);
    Script(h.backend, cell.op);
    h.backend.Idle(8);
    if (cell.op == Op::RemoveDir) h.backend.Key('N');  // the offer to erase the files
    if (cell.op == Op::View && cell.shows == Shows::Text)
      h.backend.Key(27).Idle(1);  // out of the viewer's end state
    h.backend.Extended(pane == PaneSide::Left ? scan::Left : scan::Right);
    EXPECT_FALSE(h.Run()) << "the program ended";
    EXPECT_GE(faults::Fired(), 1);
    faults::Disarm();
    EXPECT_EQ(h.z.s.ActivePane, pane) << "the pane key did nothing after the fault";
    ExpectFilesSound(h, cell);
  }
}

INSTANTIATE_TEST_SUITE_P(Zentrel, FaultTable, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace quorv::zentrel::testing
