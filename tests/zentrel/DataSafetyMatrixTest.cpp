// Every command of the file manager that writes or erases, against every kind
// of entry a Linux home shows in a DOS pane. Each cell builds a small sandbox
// (drive C:, the install directory, a sentinel directory beside the drive and
// sentinel entries inside it), drives the program with keys, and compares a
// snapshot of the whole sandbox - names, kinds, link targets and contents -
// with what the command must have done to its own target and nothing else;
// where the command refuses, the cell names the error box or message shown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>

#include "companions/vorn/Vorn.h"
#include "tests/platform/dos/HostileTree.h"
#include "tests/zentrel/FileOperationKit.h"
#include "tests/zentrel/StepRunner.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
namespace hostile = quorv::testing::hostile;
using Snapshot = std::map<std::string, std::string>;

constexpr std::uint8_t kF3 = 171;
constexpr std::uint8_t kF6 = 174;
constexpr std::uint8_t kF7 = 175;
constexpr std::uint8_t kF8 = 176;

enum class Command {
  Copy,
  CopyAll,
  GroupCopy,
  Move,
  Erase,
  GroupErase,
  Rename,
  MakeDirectory,
  RemoveDirectory,
  Lcopy,
  Ljoin
};

// The special entries, each made in the root of C: beside the sentinels.
enum class Kind {
  DirLink,       // ZLINK -> REAL, a directory link inside the drive
  FileLink,      // FLINK.TXT -> KEEP/k1.txt
  LinkOut,       // OUTDIR -> the sentinel beside the drive
  Dangling,      // DANGLE.TXT -> a name beside the drive that does not exist
  InstallDir,    // \QUORV, the install directory shown in every root
  DotFile,       // .dotfile, and DOTDIR holding a dot file
  CaseTwins,     // twin.txt beside TWIN.TXT, twindir beside TWINDIR
  ControlBytes,  // a file and a directory with control bytes in their names
  ReadOnly,      // RO.TXT without write permission, RODIR holding such a file
  Pipe,          // PIPE, a named pipe, and PIPEDIR holding one
  Vanishing,     // GONE.TXT and GONEDIR, removed after the listing
  DriveGone,     // the right pane's drive A: goes away after the listing
};

const std::string kCtlFile = "ctl\x01\x1b.txt";
const std::string kCtlDir = "dir\x01";

// What the file commands, F3, F7 and F8 act on, as host paths below the
// sandbox ("c/" is drive C:, "quorv/" the install directory).
struct EntryPlan {
  Kind kind;
  const char* name;
  std::string enter;       // a directory entered first for the file commands, or ""
  std::string file;        // the file that copy, move, erase and LCOPY take
  std::string self;        // the entry F3 renames and LJOIN writes to
  std::string directory;   // the directory F8 removes ("" : none, F8 on `self`)
  std::string removeKeys;  // answers to F8's questions
  std::string made;        // what F7 types (the field takes no "~" and no control bytes)
  std::string makeIn;      // a directory entered first for F7, or ""
};

const EntryPlan kEntries[] = {
    {Kind::DirLink, "link to a directory", "c/ZLINK", "c/ZLINK/R1.TXT", "c/ZLINK", "c/ZLINK", "Y",
     "ZLINK\\NEW", ""},
    {Kind::FileLink, "link to a file", "", "c/FLINK.TXT", "c/FLINK.TXT", "", "", "FLINK.TXT", ""},
    {Kind::LinkOut, "link leading out", "", "c/OUTDIR", "c/OUTDIR", "", "", "OUTDIR", ""},
    {Kind::Dangling, "dangling link", "", "c/DANGLE.TXT", "c/DANGLE.TXT", "", "", "DANGLE.TXT", ""},
    {Kind::InstallDir, "\\QUORV in the root", "c/QUORV", "quorv/MINE.TXT", "c/QUORV", "c/QUORV", "",
     "QUORV", ""},
    {Kind::DotFile, "dot file", "", "c/.dotfile", "c/.dotfile", "c/DOTDIR", "YYY", ".dotfile", ""},
    {Kind::CaseTwins, "case twins", "", "c/twin.txt", "c/twin.txt", "c/twindir", "Y", "twindir",
     ""},
    {Kind::ControlBytes, "control bytes", "", "c/" + kCtlFile, "c/" + kCtlFile, "c/" + kCtlDir,
     "YYY", "NEW", "c/" + kCtlDir},
    {Kind::ReadOnly, "read-only file", "", "c/RO.TXT", "c/RO.TXT", "c/RODIR", "YY", "RO.TXT", ""},
    {Kind::Pipe, "named pipe", "", "c/PIPE", "c/PIPE", "c/PIPEDIR", "YYY", "PIPE", ""},
    {Kind::Vanishing, "vanishing entry", "", "c/GONE.TXT", "c/GONE.TXT", "c/GONEDIR", "YY",
     "GONE.TXT", ""},
    {Kind::DriveGone, "drive gone mid-selection", "", "c/PLAIN.TXT", "c/PLAIN.TXT", "c/EMPTY", "Y",
     "NEW", ""},
};

// One cell: the changes to the sandbox, one per item, each path below the
// sandbox:
//   "-P"     P is gone (with what it held)
//   "P>Q"    P was renamed to Q (with what it held)
//   "+P=Q"   a new file P with the content Q had before the command (through links)
//   "~P=Q"   P replaced by a plain file with that content
//   "+P:D"   a new directory P;  "+P:*" a new file P of any content
// and the text shown: " ... " in an error box (row 14), else a line of the
// output page or screen; "" means that no error box is up.
struct Cell {
  Kind kind;
  Command command;
  std::vector<std::string> changes;
  std::string shown;
};

const std::string kAccess = " Path/File access ";
const std::string kDevice = " Device unavailable ";
const std::string kNotFound = " File not found ";
const std::string kNotReady = " Disk not ready ";
const std::string kCopied = "1 File(s) copied";
const std::string kBig = "c/VOL/BIG.DBF";

// Cells that cannot apply as written, and what they do instead:
//  - copy, copy all, group copy, move, erase, group erase and LCOPY x a link to
//    a directory and x \QUORV: these keys take files only (a directory entry
//    is ignored), so they take a file inside the directory, reached through it.
//  - remove dir x a link to a file, a link leading out, a dangling link: F8
//    takes directories only, and these are listed as files (links that are not
//    followed); the cell checks that F8 changes nothing.
//  - make dir: the field takes no "~" and no control bytes, so an alias cannot
//    be typed. The dot file cell types ".dotfile" (no DOS name: refused), the
//    case twins cell the upper twin's name, the control bytes cell makes NEW
//    inside the directory that has them, the directory link cell ZLINK\NEW.
//  - LJOIN: no key of the file manager runs it; it runs at the DOS prompt, here
//    through the file manager's own command interpreter, into the entry.
//  - drive gone x erase, group erase, rename, make dir, remove dir: they act on
//    C:; the drive that went away shows in the listing that follows.
const std::vector<Cell> kCells = {
    // A directory link: read through it, never erased through it; F8 removes the link.
    {Kind::DirLink, Command::Copy, {"+c/DST/R1.TXT=c/REAL/R1.TXT"}, kCopied},
    {Kind::DirLink, Command::CopyAll, {"+c/DST/R1.TXT=c/REAL/R1.TXT"}, kCopied},
    {Kind::DirLink, Command::GroupCopy, {"+c/DST/R1.TXT=c/REAL/R1.TXT"}, kCopied},
    {Kind::DirLink, Command::Move, {}, kAccess},
    {Kind::DirLink, Command::Erase, {}, "Access denied"},
    {Kind::DirLink, Command::GroupErase, {}, "Access denied"},
    {Kind::DirLink, Command::Rename, {"c/ZLINK>c/NEW.TXT"}, ""},
    {Kind::DirLink, Command::MakeDirectory, {"+c/REAL/NEW:D"}, ""},
    {Kind::DirLink, Command::RemoveDirectory, {"-c/ZLINK"}, ""},
    {Kind::DirLink, Command::Lcopy, {"+c/DST/R1.001=c/REAL/R1.TXT", "+c/DST/R1.VRN:*"}, ""},
    {Kind::DirLink, Command::Ljoin, {"+c/REAL/BIG.DBF=" + kBig}, "joined"},

    // A link to a file: read through it; erasing or moving takes the link only.
    {Kind::FileLink, Command::Copy, {"+c/DST/FLINK.TXT=c/KEEP/k1.txt"}, kCopied},
    {Kind::FileLink,
     Command::CopyAll,
     {"+c/DST/FLINK.TXT=c/KEEP/k1.txt", "+c/DST/PLAIN.TXT=c/PLAIN.TXT"},
     "2 File(s) copied"},
    {Kind::FileLink, Command::GroupCopy, {"+c/DST/FLINK.TXT=c/KEEP/k1.txt"}, kCopied},
    {Kind::FileLink, Command::Move, {"+c/DST/FLINK.TXT=c/KEEP/k1.txt", "-c/FLINK.TXT"}, kCopied},
    {Kind::FileLink, Command::Erase, {"-c/FLINK.TXT"}, ""},
    {Kind::FileLink, Command::GroupErase, {"-c/FLINK.TXT"}, ""},
    {Kind::FileLink, Command::Rename, {"c/FLINK.TXT>c/NEW.TXT"}, ""},
    {Kind::FileLink, Command::MakeDirectory, {}, kAccess},
    {Kind::FileLink, Command::RemoveDirectory, {}, ""},
    {Kind::FileLink, Command::Lcopy, {"+c/DST/FLINK.001=c/KEEP/k1.txt", "+c/DST/FLINK.VRN:*"}, ""},
    {Kind::FileLink, Command::Ljoin, {"~c/FLINK.TXT=" + kBig}, "joined"},

    // A link leading out is listed but never followed: only the link itself goes.
    {Kind::LinkOut, Command::Copy, {}, kAccess},
    {Kind::LinkOut, Command::CopyAll, {}, kAccess},
    {Kind::LinkOut, Command::GroupCopy, {}, "Access denied"},
    {Kind::LinkOut, Command::Move, {}, kAccess},
    {Kind::LinkOut, Command::Erase, {}, kAccess},
    {Kind::LinkOut, Command::GroupErase, {"-c/OUTDIR"}, ""},
    {Kind::LinkOut, Command::Rename, {}, kAccess},
    {Kind::LinkOut, Command::MakeDirectory, {}, kAccess},
    {Kind::LinkOut, Command::RemoveDirectory, {}, ""},
    {Kind::LinkOut, Command::Lcopy, {}, kAccess},
    {Kind::LinkOut, Command::Ljoin, {}, "Path/File access"},

    // A dangling link: nothing is ever created where it points.
    {Kind::Dangling, Command::Copy, {}, kAccess},
    {Kind::Dangling, Command::CopyAll, {}, kAccess},
    {Kind::Dangling, Command::GroupCopy, {}, "Access denied"},
    {Kind::Dangling, Command::Move, {}, kAccess},
    {Kind::Dangling, Command::Erase, {}, kAccess},
    {Kind::Dangling, Command::GroupErase, {"-c/DANGLE.TXT"}, ""},
    {Kind::Dangling, Command::Rename, {}, kAccess},
    {Kind::Dangling, Command::MakeDirectory, {}, kAccess},
    {Kind::Dangling, Command::RemoveDirectory, {}, ""},
    {Kind::Dangling, Command::Lcopy, {}, kAccess},
    {Kind::Dangling, Command::Ljoin, {}, "Path/File access"},

    // \QUORV: its single files behave as any; the directory itself stays.
    {Kind::InstallDir, Command::Copy, {"+c/DST/MINE.TXT=quorv/MINE.TXT"}, kCopied},
    {Kind::InstallDir,
     Command::CopyAll,
     {"+c/DST/MINE.TXT=quorv/MINE.TXT", "+c/DST/QUELMA.EXE=quorv/QUELMA.EXE",
      "+c/DST/VORN.EXE=quorv/VORN.EXE", "+c/DST/ZR.EXE=quorv/ZR.EXE"},
     "5 File(s) copied"},  // and the listing file
    {Kind::InstallDir, Command::GroupCopy, {"+c/DST/MINE.TXT=quorv/MINE.TXT"}, kCopied},
    {Kind::InstallDir, Command::Move, {"quorv/MINE.TXT>c/DST/MINE.TXT"}, kCopied},
    {Kind::InstallDir, Command::Erase, {"-quorv/MINE.TXT"}, ""},
    {Kind::InstallDir, Command::GroupErase, {"-quorv/MINE.TXT"}, ""},
    {Kind::InstallDir, Command::Rename, {}, kAccess},
    {Kind::InstallDir, Command::MakeDirectory, {}, kAccess},
    {Kind::InstallDir, Command::RemoveDirectory, {}, kAccess},
    {Kind::InstallDir, Command::Lcopy, {"+c/DST/MINE.001=quorv/MINE.TXT", "+c/DST/MINE.VRN:*"}, ""},
    {Kind::InstallDir, Command::Ljoin, {"+quorv/BIG.DBF=" + kBig}, "joined"},

    // A dot file is shown under an alias; every command reaches it by that name
    // (*.* passes it over, as it passes hidden files over on DOS).
    {Kind::DotFile, Command::Copy, {"+c/DST/.dotfile=c/.dotfile"}, kCopied},
    {Kind::DotFile, Command::CopyAll, {"+c/DST/PLAIN.TXT=c/PLAIN.TXT"}, kCopied},
    {Kind::DotFile, Command::GroupCopy, {"+c/DST/.dotfile=c/.dotfile"}, kCopied},
    {Kind::DotFile, Command::Move, {"c/.dotfile>c/DST/.dotfile"}, kCopied},
    {Kind::DotFile, Command::Erase, {"-c/.dotfile"}, ""},
    {Kind::DotFile, Command::GroupErase, {"-c/.dotfile"}, ""},
    {Kind::DotFile, Command::Rename, {"c/.dotfile>c/NEW.TXT"}, ""},
    {Kind::DotFile, Command::MakeDirectory, {}, " Bad file name "},
    {Kind::DotFile, Command::RemoveDirectory, {"-c/DOTDIR"}, ""},
    {Kind::DotFile, Command::Lcopy, {"+c/DST/DOTF~@.001=c/.dotfile", "+c/DST/DOTF~@.VRN:*"}, ""},
    {Kind::DotFile, Command::Ljoin, {"~c/.dotfile=" + kBig}, "joined"},

    // Case twins: the aliased twin is taken, the other never.
    {Kind::CaseTwins, Command::Copy, {"+c/DST/twin.txt=c/twin.txt"}, kCopied},
    {Kind::CaseTwins,
     Command::CopyAll,
     {"+c/DST/twin.txt=c/twin.txt", "+c/DST/TWIN.TXT=c/TWIN.TXT", "+c/DST/PLAIN.TXT=c/PLAIN.TXT"},
     "3 File(s) copied"},
    {Kind::CaseTwins, Command::GroupCopy, {"+c/DST/twin.txt=c/twin.txt"}, kCopied},
    {Kind::CaseTwins, Command::Move, {"c/twin.txt>c/DST/twin.txt"}, kCopied},
    {Kind::CaseTwins, Command::Erase, {"-c/twin.txt"}, ""},
    {Kind::CaseTwins, Command::GroupErase, {"-c/twin.txt"}, ""},
    {Kind::CaseTwins, Command::Rename, {"c/twin.txt>c/NEW.TXT"}, ""},
    {Kind::CaseTwins, Command::MakeDirectory, {}, kAccess},
    {Kind::CaseTwins, Command::RemoveDirectory, {"-c/twindir"}, ""},
    {Kind::CaseTwins, Command::Lcopy, {"+c/DST/TWIN~@.001=c/twin.txt", "+c/DST/TWIN~@.VRN:*"}, ""},
    {Kind::CaseTwins, Command::Ljoin, {"~c/twin.txt=" + kBig}, "joined"},

    // Control bytes in a name never reach a command line as such.
    {Kind::ControlBytes, Command::Copy, {"+c/DST/" + kCtlFile + "=c/" + kCtlFile}, kCopied},
    {Kind::ControlBytes,
     Command::CopyAll,
     {"+c/DST/" + kCtlFile + "=c/" + kCtlFile, "+c/DST/PLAIN.TXT=c/PLAIN.TXT"},
     "2 File(s) copied"},
    {Kind::ControlBytes, Command::GroupCopy, {"+c/DST/" + kCtlFile + "=c/" + kCtlFile}, kCopied},
    {Kind::ControlBytes, Command::Move, {"c/" + kCtlFile + ">c/DST/" + kCtlFile}, kCopied},
    {Kind::ControlBytes, Command::Erase, {"-c/" + kCtlFile}, ""},
    {Kind::ControlBytes, Command::GroupErase, {"-c/" + kCtlFile}, ""},
    {Kind::ControlBytes, Command::Rename, {"c/" + kCtlFile + ">c/NEW.TXT"}, ""},
    {Kind::ControlBytes, Command::MakeDirectory, {"+c/" + kCtlDir + "/NEW:D"}, ""},
    {Kind::ControlBytes, Command::RemoveDirectory, {"-c/" + kCtlDir}, ""},
    {Kind::ControlBytes,
     Command::Lcopy,
     {"+c/DST/CTL_~@.001=c/" + kCtlFile, "+c/DST/CTL_~@.VRN:*"},
     ""},
    {Kind::ControlBytes, Command::Ljoin, {"~c/" + kCtlFile + "=" + kBig}, "joined"},

    // A read-only file is copied and renamed, never erased or replaced.
    {Kind::ReadOnly, Command::Copy, {"+c/DST/RO.TXT=c/RO.TXT"}, kCopied},
    {Kind::ReadOnly,
     Command::CopyAll,
     {"+c/DST/PLAIN.TXT=c/PLAIN.TXT", "+c/DST/RO.TXT=c/RO.TXT"},
     "2 File(s) copied"},
    {Kind::ReadOnly, Command::GroupCopy, {"+c/DST/RO.TXT=c/RO.TXT"}, kCopied},
    {Kind::ReadOnly, Command::Move, {}, kAccess},
    {Kind::ReadOnly, Command::Erase, {}, "Access denied"},
    {Kind::ReadOnly, Command::GroupErase, {}, "Access denied"},
    {Kind::ReadOnly, Command::Rename, {"c/RO.TXT>c/NEW.TXT"}, ""},
    {Kind::ReadOnly, Command::MakeDirectory, {}, kAccess},
    {Kind::ReadOnly, Command::RemoveDirectory, {}, kAccess},
    {Kind::ReadOnly, Command::Lcopy, {"+c/DST/RO.001=c/RO.TXT", "+c/DST/RO.VRN:*"}, ""},
    {Kind::ReadOnly, Command::Ljoin, {}, "Path/File access"},

    // A named pipe is never opened (it could hang); as an entry it can go.
    {Kind::Pipe, Command::Copy, {}, kDevice},
    {Kind::Pipe, Command::CopyAll, {}, kDevice},
    {Kind::Pipe, Command::GroupCopy, {}, "Access denied"},
    {Kind::Pipe, Command::Move, {}, kDevice},
    {Kind::Pipe, Command::Erase, {}, kDevice},
    {Kind::Pipe, Command::GroupErase, {"-c/PIPE"}, ""},
    {Kind::Pipe, Command::Rename, {"c/PIPE>c/NEW.TXT"}, ""},
    {Kind::Pipe, Command::MakeDirectory, {}, kAccess},
    {Kind::Pipe, Command::RemoveDirectory, {"-c/PIPEDIR"}, ""},
    {Kind::Pipe, Command::Lcopy, {}, kDevice},
    {Kind::Pipe, Command::Ljoin, {"~c/PIPE=" + kBig}, "joined"},

    // An entry that went between the listing and the command.
    {Kind::Vanishing, Command::Copy, {}, kNotFound},
    {Kind::Vanishing, Command::CopyAll, {}, kNotFound},
    {Kind::Vanishing, Command::GroupCopy, {}, "File not found"},
    {Kind::Vanishing, Command::Move, {}, kNotFound},
    {Kind::Vanishing, Command::Erase, {}, kNotFound},
    {Kind::Vanishing, Command::GroupErase, {}, "File not found"},
    {Kind::Vanishing, Command::Rename, {}, kNotFound},
    {Kind::Vanishing, Command::MakeDirectory, {"+c/GONE.TXT:D"}, ""},
    {Kind::Vanishing, Command::RemoveDirectory, {}, " Path not found "},
    {Kind::Vanishing, Command::Lcopy, {}, kNotFound},
    {Kind::Vanishing, Command::Ljoin, {"+c/GONE.TXT=" + kBig}, "joined"},

    // The right pane's drive went away: what needs it reports it and ends the
    // selection; what does not goes on, and the listing that follows reports it.
    {Kind::DriveGone, Command::Copy, {}, kNotReady},
    {Kind::DriveGone, Command::CopyAll, {}, kNotReady},
    {Kind::DriveGone, Command::GroupCopy, {}, kNotReady},
    {Kind::DriveGone, Command::Move, {}, kNotReady},
    {Kind::DriveGone, Command::Erase, {"-c/PLAIN.TXT"}, kNotReady},
    {Kind::DriveGone, Command::GroupErase, {"-c/PLAIN.TXT"}, kNotReady},
    {Kind::DriveGone, Command::Rename, {"c/PLAIN.TXT>c/NEW.TXT"}, ""},
    {Kind::DriveGone, Command::MakeDirectory, {"+c/NEW:D"}, kNotReady},
    {Kind::DriveGone, Command::RemoveDirectory, {"-c/EMPTY"}, kNotReady},
    {Kind::DriveGone, Command::Lcopy, {}, kNotReady},
    {Kind::DriveGone, Command::Ljoin, {}, "Disk not ready"},
};

const char* CommandName(Command command) {
  static constexpr const char* kNames[] = {
      "copy",     "copy all",        "group copy",      "move", "erase", "group erase", "rename",
      "make dir", "remove dir (F8)", "LCOPY (Ctrl+F2)", "LJOIN"};
  return kNames[static_cast<int>(command)];
}

// The step a command starts with: where a vanishing entry or drive goes.
Next FirstStep(Command command) {
  switch (command) {
    case Command::Copy:
    case Command::CopyAll:
      return Next::CopyFile;
    case Command::GroupCopy:
    case Command::GroupErase:
      return Next::FinishGroupSelection;
    case Command::Move:
      return Next::MoveFile;
    case Command::Erase:
      return Next::EraseFile;
    case Command::Rename:
      return Next::RenameEntry;
    case Command::MakeDirectory:
      return Next::MakeDirectory;
    case Command::RemoveDirectory:
      return Next::RemoveDirectory;
    case Command::Lcopy:
      return Next::LargeFileCopy;
    case Command::Ljoin:
      return Next::Exit;  // runs outside the main loop
  }
  return Next::Exit;
}

// The file manager over one cell's sandbox: the left pane lists C:\, the right
// one C:\DST (or A:\); ZR and VORN run in-process.
struct Sandbox : OpsHarness {
  explicit Sandbox(const EntryPlan& entry) : plan(entry) {
    top = drives.c().parent_path();
    RunVornInProcess();
    backend.SetPresentWatcher([this](const Page& page) {
      std::string word;
      for (int column = 38; column <= 42; ++column)
        word += static_cast<char>(page.at(12, column).ch);
      if (word == "ERROR") boxes.push_back(RowText(page, 14));
      std::string text = PageText(page);
      if (!seen.ends_with(text)) seen += text;
    });
    Build();
    before = Take();
  }

  void Write(const std::string& path, const std::string& content) {
    fs::create_directories((top / path).parent_path());
    hostile::WriteFile(top / path, content);
  }
  void Link(const std::string& target, const std::string& path) {
    fs::create_symlink(target, top / path);
  }

  // The sentinels every cell has, then the cell's own entries.
  void Build() {
    Write("outside/secret.txt", "secret");
    Write("outside/sub/inner.txt", "inner");
    Write("c/KEEP/k1.txt", "kept one");
    Write("c/KEEP/.k2", "kept two");
    Write("c/REAL/R1.TXT", "real one");
    Write("c/REAL/.rdot", "real dot");
    Write("c/PLAIN.TXT", "plain");
    Write("quorv/MINE.TXT", "mine");
    Write("quorv/VORN.EXE", "");
    fs::create_directories(top / "c/DST");
    switch (plan.kind) {
      case Kind::DirLink:
        Link("REAL", "c/ZLINK");
        break;
      case Kind::FileLink:
        Link("KEEP/k1.txt", "c/FLINK.TXT");
        break;
      case Kind::LinkOut:
        Link("../outside", "c/OUTDIR");
        break;
      case Kind::Dangling:
        Link("../outside/created.txt", "c/DANGLE.TXT");
        break;
      case Kind::InstallDir:
        break;
      case Kind::DotFile:
        Write("c/.dotfile", "dot file");
        Write("c/DOTDIR/.hidden", "hidden");
        Write("c/DOTDIR/b.txt", "b");
        break;
      case Kind::CaseTwins:
        Write("c/twin.txt", "lower twin");
        Write("c/TWIN.TXT", "upper twin");
        fs::create_directories(top / "c/twindir");
        Write("c/TWINDIR/y.txt", "y");
        break;
      case Kind::ControlBytes:
        Write("c/" + kCtlFile, "control");
        Write("c/" + kCtlDir + "/f\x02", "control inside");
        break;
      case Kind::ReadOnly:
        Write("c/RO.TXT", "read only");
        Write("c/RODIR/ro.txt", "read only inside");
        fs::permissions(top / "c/RO.TXT", fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(top / "c/RODIR/ro.txt", fs::perms::owner_read);
        break;
      case Kind::Pipe:
        mkfifo((top / "c/PIPE").c_str(), 0600);
        fs::create_directories(top / "c/PIPEDIR");
        mkfifo((top / "c/PIPEDIR/p").c_str(), 0600);
        break;
      case Kind::Vanishing:
        Write("c/GONE.TXT", "gone");
        Write("c/GONEDIR/g.txt", "gone inside");
        break;
      case Kind::DriveGone:
        fs::create_directories(top / "c/EMPTY");
        UseDriveA();
        Write("a/ON.A", "on drive a");
        break;
    }
  }

  // Everything in the sandbox but the listing file, which each listing rewrites.
  Snapshot Take() const {
    Snapshot all = hostile::Snapshot(top);
    std::erase_if(all, [](const auto& item) { return item.first.ends_with("DIRFILE.DAT"); });
    return all;
  }

  // The DOS name of a host path below the sandbox, found as the lister finds it.
  std::string DosName(const std::string& path) const {
    std::string dir = "C:";
    std::string name;
    std::stringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');  // "c" or "quorv"
    if (part == "quorv") dir += "\\QUORV";
    while (std::getline(parts, part, '/')) {
      name.clear();
      for (const dos::FindEntry& e : dos.Find(dir + "\\*.*", 0x16))
        if (e.hostName == part || (e.name == "QUORV" && part == "QUORV")) name = e.name;
      dir += "\\" + name;
    }
    return name;
  }

  // Index of a DOS name in the active pane, 0 when it is not listed.
  int IndexOf(const std::string& dosName) const {
    const ZentrelState& s = z.s;
    const int count = s.ActivePane == PaneSide::Left ? s.LeftCount : s.RightCount;
    for (int i = 1; i <= count; ++i) {
      const PaneEntry& entry = EntryAt(s, s.ActivePane, i);
      if ((IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry)) == dosName) return i;
    }
    return 0;
  }

  const EntryPlan& plan;
  fs::path top;
  Snapshot before;
  std::vector<std::string> boxes;  // row 14 of every error box shown
  std::string seen;                // the text of every screen shown
};

// Sandbox paths in a cell, "@" standing for an alias's tail as it is listed.
std::string Expand(const std::string& text, const std::string& base) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos) return text;
  // "DOTF~@" -> the base of the file's DOS name, "DOTF~K3Q".
  return text.substr(0, text.rfind('/', at) + 1) + base + text.substr(at + 1);
}

// What the sandbox must hold after the cell's command.
// fileBase: the base of the DOS name of the entry's file ("DOTF~K3Q").
Snapshot Expected(const Cell& cell, const Sandbox& box, const Snapshot& before,
                  const std::string& fileBase) {
  Snapshot expected = before;
  auto remove = [&](const std::string& path) {
    std::erase_if(expected, [&](const auto& item) {
      return item.first == path || item.first.starts_with(path + "/");
    });
  };
  if (cell.kind == Kind::Vanishing) {
    remove("c/GONE.TXT");
    remove("c/GONEDIR");
  }
  if (cell.kind == Kind::DriveGone) remove("a");
  for (const std::string& written : cell.changes) {
    const std::string change = Expand(written, fileBase);
    if (change.starts_with('-')) {
      remove(change.substr(1));
    } else if (const std::size_t arrow = change.find('>'); arrow != std::string::npos) {
      const std::string from = change.substr(0, arrow);
      const std::string to = change.substr(arrow + 1);
      Snapshot moved;
      for (const auto& [path, what] : expected) {
        if (path == from || path.starts_with(from + "/"))
          moved[to + path.substr(from.size())] = what;
      }
      remove(from);
      expected.merge(moved);
    } else if (change.ends_with(":D")) {
      expected[change.substr(1, change.size() - 3)] = "D";
    } else if (change.ends_with(":*")) {
      expected[change.substr(1, change.size() - 3)] = "F:*";
    } else {
      const std::size_t equals = change.find('=');
      expected[change.substr(1, equals - 1)] =
          "F:" + hostile::ReadFile(box.top / change.substr(equals + 1));
    }
  }
  return expected;
}

// Keys that put the bar on an entry of the active pane.
void BarTo(Sandbox& box, const std::string& path) {
  const int index = box.IndexOf(box.DosName(path));
  ASSERT_GT(index, 0) << "not listed: " << hostile::Shown(path);
  box.Ext(scan::Home);
  for (int i = 1; i < index; ++i) box.Ext(scan::Down);
}

void Mark(Sandbox& box) {
  box.Key('\r').Idle(0.35);
}

// The keys of a command, the bar already on its entry.
void CommandKeys(Sandbox& box, Command command) {
  switch (command) {
    case Command::Copy:
      box.Ext(scan::F2).Key('F');
      break;
    case Command::CopyAll:
      box.Ext(scan::F2).Key('A');
      break;
    case Command::GroupCopy:
      box.Ext(scan::AltF2);
      Mark(box);
      box.Ext(scan::AltF2).Idle(0.35).Key('Y');
      break;
    case Command::Move:
      box.Ext(scan::F4).Key('Y');
      break;
    case Command::Erase:
      box.Ext(scan::F5).Key('Y');
      break;
    case Command::GroupErase:
      box.Ext(scan::AltF5);
      Mark(box);
      box.Ext(scan::AltF5).Idle(0.35).Key('Y');
      break;
    case Command::Rename:
      box.Key(static_cast<char>(kF3));
      box.backend.Type("NEW.TXT");
      box.Key('\r');
      break;
    case Command::MakeDirectory:
      box.Key(static_cast<char>(kF7));
      box.backend.Type(box.plan.made);
      box.Key('\r');
      break;
    case Command::RemoveDirectory:
      box.Key(static_cast<char>(kF8));
      for (char answer : box.plan.removeKeys) box.Idle(0.5).Key(answer);
      break;
    case Command::Lcopy:
      box.Ext(scan::CtrlF2).Key('Y');
      break;
    case Command::Ljoin:
      break;
  }
}

void RunCell(const Cell& cell, const EntryPlan& plan) {
  Sandbox box(plan);
  StepRunner run(box, "C:\\DST");
  box.Idle(6);
  run.RunToEnd();
  if (plan.kind == Kind::DriveGone) {  // the right pane on A:, then back to the left one
    box.Ext(scan::Right).Key(static_cast<char>(kF6)).Idle(0.5).Key('a').Idle(1);
    box.Ext(scan::Left).Idle(0.5);
    run.RunToEnd();
    ASSERT_EQ(box.z.s.RightListedPath, "A:\\");
  }
  const Command command = cell.command;
  const bool onSelf = command == Command::Rename || command == Command::RemoveDirectory ||
                      command == Command::MakeDirectory || command == Command::Ljoin;
  if (!plan.enter.empty() && !onSelf) {
    BarTo(box, plan.enter);
    box.Key('\r').Idle(1);
    run.RunToEnd();
  }
  if (command == Command::MakeDirectory && !plan.makeIn.empty()) {
    BarTo(box, plan.makeIn);
    box.Key('\r').Idle(1);
    run.RunToEnd();
  }
  if (command == Command::RemoveDirectory) {
    BarTo(box, plan.directory.empty() ? plan.self : plan.directory);
  } else if (command == Command::Rename) {
    BarTo(box, plan.self);
  } else if (!onSelf) {
    BarTo(box, plan.file);
  }

  const std::string fileName = box.DosName(plan.file);
  const std::string fileBase = fileName.substr(0, fileName.find('.'));
  const std::string joinedTo =
      plan.kind == Kind::DriveGone ? "A:\\" : "C:\\" + box.DosName(plan.self);
  auto vanish = [&] {
    if (plan.kind == Kind::Vanishing) {
      fs::remove_all(box.top / "c/GONE.TXT");
      fs::remove_all(box.top / "c/GONEDIR");
    } else if (plan.kind == Kind::DriveGone) {
      fs::remove_all(box.top / "a");
    }
  };
  std::string shown;
  if (command == Command::Ljoin) {
    // The volumes of VOL\BIG.DBF, joined into the entry at the DOS prompt.
    box.Write(kBig, std::string(3000, 'j'));
    std::ostringstream out, errors;
    ASSERT_EQ(vorn::Run(std::vector<std::string_view>{"LCOPY", "C:\\VOL\\BIG.DBF", "C:\\VOL"},
                        box.dos, out, errors),
              0)
        << errors.str();
    box.before = box.Take();
    vanish();
    box.screen.ClearScreen();
    box.link.RunShell("VORN LJOIN C:\\VOL\\BIG.VRN " + joinedTo);
    shown = PageText(box.screen.page(box.screen.ActivePage()));
  } else {
    CommandKeys(box, command);
    box.Idle(12);  // past any report, back in the main loop
    bool vanished = false;
    run.RunUntil([&](Next next) {
      if (!vanished && next == FirstStep(command)) {
        vanish();
        vanished = true;
      }
      return false;
    });
    shown = box.seen;
  }

  const Snapshot after = box.Take();
  Snapshot expected = Expected(cell, box, box.before, fileBase);
  for (auto& [path, what] : expected) {  // new files of any content
    if (what == "F:*" && after.contains(path) && after.at(path).starts_with("F:"))
      what = after.at(path);
  }
  EXPECT_EQ(hostile::Changes(expected, after), std::set<std::string>{})
      << "changes made, against those expected (+ made but not expected, - expected but not made)";
  const auto boxed = [&](const std::string& message) {
    return std::any_of(box.boxes.begin(), box.boxes.end(),
                       [&](const std::string& row) { return row.find(message) != row.npos; });
  };
  if (cell.shown.starts_with(' ')) {
    EXPECT_TRUE(boxed(cell.shown)) << ::testing::PrintToString(box.boxes);
  } else {
    EXPECT_EQ(box.boxes, std::vector<std::string>{});
    if (!cell.shown.empty()) {
      EXPECT_NE(shown.find(cell.shown), std::string::npos) << shown;
    }
  }
  if (command != Command::Ljoin) {
    // Back in the main loop: no offer left open, no selection left running.
    EXPECT_EQ(run.next(), Next::MainLoop);
    EXPECT_EQ(box.ScreenText().find("Yes or No"), std::string::npos) << box.ScreenText();
    EXPECT_EQ(box.z.s.GroupMode, GroupMode::None);
    EXPECT_EQ(box.z.s.MarkCount, 0);
  }
}

TEST(ZentrelDataSafety, EveryWritingCommandOnEverySpecialEntry) {
  const auto started = std::chrono::steady_clock::now();
  int cells = 0;
  for (const Cell& cell : kCells) {
    const EntryPlan& plan = kEntries[static_cast<int>(cell.kind)];
    SCOPED_TRACE(std::string(CommandName(cell.command)) + " x " + plan.name);
    RunCell(cell, plan);
    ++cells;
  }
  EXPECT_EQ(cells, 11 * 12);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("[ measure  ] %d cells in %.2f s\n", cells, seconds);
}

}  // namespace
}  // namespace quorv::zentrel::testing
