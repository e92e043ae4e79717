/*
 * Tests Dos, which maps DOS drive letters and 8.3 paths onto host directories and carries out DOS
 * file operations on that map. The areas are path resolution with aliases, per-drive current
 * directories, Find with attribute masks, renames and cross-file-system moves, deletes, making and
 * removing directories, attributes kept in the user.DOSATTRIB extended attribute, keeping symlinks
 * inside the drive, the install directory shown as \QUORV on every drive, handing state to a child
 * through the environment, and disk sizes. Most tests build files through tree, act with DOS
 * paths, then check both the DOS view and the host tree. Tests that need a second mounted file
 * system or extended attributes skip when the host lacks them.
 */
#include "platform/dos/Dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>

#include "DosFixture.h"
#include "platform/dos/ShortNames.h"
#include "tests/EnvGuard.h"
#include "tests/TestMounts.h"

namespace quorv::dos {
namespace {

using testing::DosFixture;
using testing::ErrorOf;
using testing::ReadHostFile;

// Keeps the listing's order, so comparing with an expected vector also checks the sort.
std::vector<std::string> NamesOf(const std::vector<FindEntry>& entries) {
  std::vector<std::string> names;
  for (const FindEntry& e : entries) names.push_back(e.name);
  return names;
}

// Returns the first entry with exactly this DOS name, or nullptr; the pointer is valid only while
// the vector lives.
const FindEntry* Named(const std::vector<FindEntry>& entries, std::string_view name) {
  for (const FindEntry& e : entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

using DosTest = DosFixture;

// A host name with a space and more than eight letters is listed under an alias beginning "MYDO~".
// Lookups ignore case and accept forward slashes, and the resolved dosPath is always the uppercase
// form.
TEST_F(DosTest, LookupIsCaseInsensitiveAndAcceptsAliases) {
  tree.File("c/readme.txt", "r");
  tree.File("c/My Documents/notes.md", "n");
  const auto root = dos->Find("C:\\*.*", kAttrDirectory);
  auto alias = std::find_if(root.begin(), root.end(),
                            [](const FindEntry& e) { return e.hostName == "My Documents"; });
  ASSERT_NE(alias, root.end());
  EXPECT_TRUE(alias->name.starts_with("MYDO~")) << alias->name;

  for (const char* typed : {"C:\\README.TXT", "c:\\ReadMe.Txt", "c:/readme.txt"}) {
    const ResolvedPath resolved = dos->Resolve(typed);
    EXPECT_TRUE(resolved.exists) << typed;
    EXPECT_EQ(resolved.host, C("readme.txt")) << typed;
    EXPECT_EQ(resolved.dosPath, "C:\\README.TXT") << typed;
  }
  // The alias is used as a middle component with a lowercase file name after it, to show that an
  // alias resolves inside a path and that the result keeps the host's own spelling.
  const std::string lowerAlias = ToUpperAscii(alias->name) + "\\notes.md";
  const ResolvedPath notes = dos->Resolve("C:\\" + lowerAlias);
  EXPECT_TRUE(notes.exists);
  EXPECT_EQ(notes.host, C("My Documents/notes.md"));
  EXPECT_EQ(notes.dosPath, "C:\\" + alias->name + "\\NOTES.MD");
  EXPECT_EQ(dos->HostPath("C:\\README.TXT"), C("readme.txt"));
  EXPECT_EQ(ErrorOf([&] { dos->HostPath("C:\\NONE.TXT"); }), kFileNotFound);
}

TEST_F(DosTest, DotDotNeverLeavesTheRoot) {
  tree.Dir("c/work/sub");
  tree.File("d/secret.txt", "s");
  // Extra ".." at the root stay at the root instead of failing, so C:\..\..\..\WORK is C:\WORK.
  const ResolvedPath up = dos->Resolve("C:\\..\\..\\..\\WORK");
  EXPECT_TRUE(up.exists);
  EXPECT_EQ(up.host, C("work"));
  EXPECT_EQ(up.dosPath, "C:\\WORK");
  // A real file is placed beside C:'s directory, so a resolver that let ".." climb out would find
  // it.
  tree.File("secret.txt", "beside the drive");
  const ResolvedPath escape = dos->Resolve("C:\\WORK\\..\\..\\..\\SECRET.TXT");
  EXPECT_EQ(escape.dosPath, "C:\\SECRET.TXT");
  EXPECT_FALSE(escape.exists);  // the file beside C:'s directory is never reached
  EXPECT_EQ(escape.host, C("SECRET.TXT"));
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\..\\SECRET.TXT", OpenMode::Input); }), kFileNotFound);
  dos->ChangeDirectory("C:\\WORK\\SUB");
  // Climbing above the root from C:\WORK\SUB stops at C:\.
  dos->ChangeDirectory("..\\..\\..\\..");
  EXPECT_EQ(dos->CurrentDirectory(), "C:\\");
  EXPECT_TRUE(dos->Resolve("..").isRoot);
}

// Each drive keeps its own current directory, and changing directory on another drive leaves the
// current drive alone.
TEST_F(DosTest, CurrentDirectoryPerDrive) {
  tree.Dir("c/work/sub");
  tree.Dir("d/data");
  tree.File("c/work/sub/f.txt", "f");
  EXPECT_EQ(dos->CurrentDrive(), 'C');
  dos->ChangeDirectory("\\WORK");
  dos->ChangeDirectory("SUB");
  dos->ChangeDirectory("D:\\DATA");  // CHDIR on another drive keeps the current drive
  EXPECT_EQ(dos->CurrentDrive(), 'C');
  EXPECT_EQ(dos->CurrentDirectory(), "C:\\WORK\\SUB");
  EXPECT_EQ(dos->CurrentDirectory('D'), "D:\\DATA");
  EXPECT_EQ(dos->Resolve("F.TXT").host, C("work/sub/f.txt"));
  // "C:F.TXT" has no backslash, so it is relative to C:'s current directory; it still is once D:
  // is current.
  EXPECT_EQ(dos->Resolve("C:F.TXT").host, C("work/sub/f.txt"));
  dos->SetCurrentDrive('d');
  EXPECT_EQ(dos->CurrentDirectory(), "D:\\DATA");
  EXPECT_EQ(dos->Resolve("C:F.TXT").host, C("work/sub/f.txt"));
  // A failed change, whether to a missing directory or to a file, leaves C:'s current directory
  // where it was.
  EXPECT_EQ(ErrorOf([&] { dos->ChangeDirectory("C:\\NOPE"); }), kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { dos->ChangeDirectory("C:\\WORK\\SUB\\F.TXT"); }), kPathNotFound);
  EXPECT_EQ(dos->CurrentDirectory('C'), "C:\\WORK\\SUB");
}

// For a drive mapped to a missing directory, mapped to nothing, or mapped to a file, every
// operation throws kDiskNotReady, and E:'s file is never written.
TEST_F(DosTest, DrivesWithoutDisk) {
  // A: missing directory, B: nothing, E: a file.
  for (char drive : {'A', 'B', 'E'}) {
    const std::string root = std::string(1, drive) + ":\\";
    EXPECT_FALSE(dos->HasDisk(drive)) << drive;
    EXPECT_EQ(ErrorOf([&] { dos->Find(root + "*.*", 0x16); }), kDiskNotReady) << drive;
    EXPECT_EQ(ErrorOf([&] { dos->ChangeDirectory(root); }), kDiskNotReady) << drive;
    EXPECT_EQ(ErrorOf([&] { dos->SetCurrentDrive(drive); }), kDiskNotReady) << drive;
    EXPECT_EQ(ErrorOf([&] { dos->DiskFree(drive); }), kDiskNotReady) << drive;
    EXPECT_EQ(ErrorOf([&] { dos->Open(root + "X", OpenMode::Output); }), kDiskNotReady) << drive;
  }
  EXPECT_EQ(ReadHostFile(tree.root() / "efile"), "not a directory");
  // A disk arriving later is seen.
  tree.Dir("missing");
  EXPECT_TRUE(dos->HasDisk('A'));
  // The new, empty root lists only QUORV, the install directory shown on every drive.
  EXPECT_EQ(NamesOf(dos->Find("A:\\*.*", 0x16)), (std::vector<std::string>{"QUORV"}));
}

TEST_F(DosTest, BadPaths) {
  struct Case {
    std::string path;
    int error;
  };
  // Spaces, a plus sign, names longer than 8.3, an empty component, a wildcard and a ".."
  // look-alike give kBadFileName. A drive that is not a letter is also a bad name, while an
  // unmapped letter gives kDeviceUnavailable.
  const Case cases[] = {
      {"C:\\BAD NAME", kBadFileName},
      {"C:\\A+B.TXT", kBadFileName},
      {"C:\\LONGFILENAME.TXT", kBadFileName},
      {"C:\\A.TXTX", kBadFileName},
      {"C:\\DIR\\\\X", kBadFileName},
      {"C:\\X*.TXT", kBadFileName},
      {"C:\\...", kBadFileName},
      {"1:\\X", kBadFileName},
      {"F:\\X", kDeviceUnavailable},
      {"z:X", kDeviceUnavailable},
      {"C:\\" + std::string(300, 'A'), kBadFileName},
      {"C:\\NODIR\\X.TXT", kPathNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { dos->Resolve(c.path); }), c.error) << c.path;
  // Forty components of "\ABCDEFGH" make 362 characters, each component a valid name, so only the
  // length of the whole path can be refused.
  std::string deep = "C:";
  for (int i = 0; i < 40; ++i) deep += "\\ABCDEFGH";
  EXPECT_EQ(ErrorOf([&] { dos->Resolve(deep); }), kBadFileName);
}

TEST_F(DosTest, RenameRules) {
  tree.File("c/a.txt", "a");
  tree.File("c/B.TXT", "b");
  tree.Dir("c/dir");
  tree.File("d/x.txt", "x");
  struct Case {
    const char* from;
    const char* to;
    int error;
  };
  // The drive letters are compared before the source is looked up. An existing target is refused
  // whatever its case, even when it is the source itself or a directory, and the root and the
  // install directory cannot be renamed.
  const Case failures[] = {
      {"C:\\A.TXT", "D:\\A.TXT", kRenameAcrossDisks},
      {"C:\\NONE.TXT", "D:\\NONE.TXT", kRenameAcrossDisks},  // decided by the letters first
      {"C:\\A.TXT", "C:\\B.TXT", kFileAlreadyExists},
      {"C:\\A.TXT", "C:\\b.txt", kFileAlreadyExists},
      {"C:\\A.TXT", "C:\\A.TXT", kFileAlreadyExists},
      {"C:\\A.TXT", "C:\\DIR", kFileAlreadyExists},
      {"C:\\NONE.TXT", "C:\\NEW.TXT", kFileNotFound},
      {"C:\\A.TXT", "C:\\NODIR\\A.TXT", kPathNotFound},
      {"C:\\A.TXT", "C:\\NEW NAME", kBadFileName},
      {"C:\\", "C:\\ROOT", kPathFileAccess},
      {"C:\\QUORV", "C:\\Q2", kPathFileAccess},
  };
  for (const Case& c : failures) {
    EXPECT_EQ(ErrorOf([&] { dos->Rename(c.from, c.to); }), c.error) << c.from << " -> " << c.to;
  }
  // B.TXT survived the refused renames onto it.
  EXPECT_EQ(ReadHostFile(C("B.TXT")), "b");
  // A rename into another directory moves the file, and the host name keeps the spelling as typed.
  dos->Rename("C:\\A.TXT", "C:\\DIR\\Moved.Txt");  // move, name as typed
  EXPECT_EQ(ReadHostFile(C("dir/Moved.Txt")), "a");
  EXPECT_FALSE(std::filesystem::exists(C("a.txt")));
  dos->Rename("C:\\DIR", "C:\\DIR2");
  EXPECT_TRUE(std::filesystem::is_directory(C("DIR2")));
}

// C: spans two host file systems: C:\MNT is a disk of its own. A rename onto
// it is a move: a complete copy first (contents, permissions, times, DOS
// attributes; links as links), the source last. What cannot be moved exactly
// is refused before anything is written, and a failure leaves the source as
// it was, nothing of the copy, and everything else byte for byte.
TEST_F(DosTest, RenameOntoAnotherHostFileSystemOfTheDriveMoves) {
  namespace fs = std::filesystem;
  // A 256 KiB tmpfs at C:\MNT puts a second host file system under the same drive; without
  // permission to mount, the test skips.
  const TmpfsMount other(C("mnt"), "256k");
  if (!other.mounted()) GTEST_SKIP() << other.why();
  // The sentinel lies outside the drive and must be unchanged at the end, even though DIR\FAR
  // links to it.
  const fs::path sentinel = tree.File("sentinel/keep.txt", "outside the drive");
  tree.File("c/a.txt", "alpha");
  chmod(C("a.txt").c_str(), 0640);
  tree.File("c/ro.txt", "read only");
  chmod(C("ro.txt").c_str(), 0444);
  tree.File("c/dir/inner.txt", "inner");
  tree.Dir("c/dir/sub");
  tree.File("c/dir/sub/deep.txt", "deep");
  fs::create_symlink("inner.txt", C("dir/near"));
  fs::create_symlink(sentinel, C("dir/far"));
  tree.File("c/stays.txt", "stays");
  fs::create_symlink("stays.txt", C("link.txt"));
  // 300 KiB cannot fit on the 256 KiB disk, so its move must fail with kDiskFull before anything
  // is copied.
  tree.File("c/big.dat", std::string(300 * 1024, 'b'));  // more than the other disk holds
  tree.File("c/fifo/plain.txt", "plain");
  // The pipe cannot be copied exactly, so the whole FIFO directory must be refused.
  mkfifo(C("fifo/pipe").c_str(), 0600);
  tree.File("c/mnt/taken.txt", "taken");
  dos->SetAttributes("C:\\A.TXT", kAttrHidden | kAttrArchive);
  // Dating the file a day back shows that the move copies the modification time rather than
  // stamping a new one.
  const fs::file_time_type stamp = fs::last_write_time(C("a.txt")) - std::chrono::hours(24);
  fs::last_write_time(C("a.txt"), stamp);

  dos->Rename("C:\\A.TXT", "C:\\MNT\\Moved.Txt");
  EXPECT_FALSE(fs::exists(C("a.txt")));
  EXPECT_EQ(ReadHostFile(C("mnt/Moved.Txt")), "alpha");
  EXPECT_EQ(fs::status(C("mnt/Moved.Txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fs::last_write_time(C("mnt/Moved.Txt")), stamp);
  EXPECT_EQ(dos->Attributes("C:\\MNT\\MOVED.TXT"), kAttrHidden | kAttrArchive);

  dos->Rename("C:\\RO.TXT", "C:\\MNT\\RO.TXT");
  EXPECT_EQ(ReadHostFile(C("mnt/RO.TXT")), "read only");
  EXPECT_EQ(fs::status(C("mnt/RO.TXT")).permissions() & fs::perms::owner_write, fs::perms::none);

  dos->Rename("C:\\DIR", "C:\\MNT\\DIR");  // a tree, its links moved as links
  EXPECT_FALSE(fs::exists(C("dir")));
  EXPECT_EQ(ReadHostFile(C("mnt/DIR/inner.txt")), "inner");
  EXPECT_EQ(ReadHostFile(C("mnt/DIR/sub/deep.txt")), "deep");
  // The relative link keeps its relative text and the absolute one keeps its target; neither is
  // followed or rewritten.
  EXPECT_EQ(fs::read_symlink(C("mnt/DIR/near")), "inner.txt");
  EXPECT_EQ(fs::read_symlink(C("mnt/DIR/far")), sentinel);

  dos->Rename("C:\\LINK.TXT", "C:\\MNT\\LINK.TXT");  // the link, not what it leads to
  EXPECT_EQ(fs::read_symlink(C("mnt/LINK.TXT")), "stays.txt");
  EXPECT_EQ(ReadHostFile(C("stays.txt")), "stays");
  // symlink_status is used because a link whose target had vanished would still exist for it.
  EXPECT_FALSE(fs::exists(fs::symlink_status(C("link.txt"))));

  const struct {
    const char* from;
    const char* to;
    int error;
    const char* kept;  // below C:, the source as it was
  } refusals[] = {
      {"C:\\BIG.DAT", "C:\\MNT\\BIG.DAT", kDiskFull, "big.dat"},
      {"C:\\FIFO", "C:\\MNT\\FIFO", kPathFileAccess, "fifo/plain.txt"},
      {"C:\\MNT\\TAKEN.TXT", "C:\\TAKEN.TXT", 0, nullptr},  // and back again
      {"C:\\TAKEN.TXT", "C:\\MNT\\RO.TXT", kFileAlreadyExists, "TAKEN.TXT"},
  };
  for (const auto& c : refusals) {
    EXPECT_EQ(ErrorOf([&] { dos->Rename(c.from, c.to); }), c.error) << c.from;
    if (c.kept) {
      EXPECT_TRUE(fs::exists(C(c.kept))) << c.from;
    }
  }
  EXPECT_EQ(ReadHostFile(C("big.dat")), std::string(300 * 1024, 'b'));
  EXPECT_EQ(ReadHostFile(C("TAKEN.TXT")), "taken");
  // After the refusals the mount holds exactly the four moved names, with nothing from the failed
  // copies.
  std::set<std::string> onTheOtherDisk;
  for (const auto& entry : fs::directory_iterator(C("mnt")))
    onTheOtherDisk.insert(entry.path().filename().string());
  EXPECT_EQ(onTheOtherDisk, (std::set<std::string>{"DIR", "LINK.TXT", "Moved.Txt", "RO.TXT"}))
      << "no temporary copy is left";
  EXPECT_EQ(ReadHostFile(sentinel), "outside the drive");
}

// A directory cannot move into a disk mounted inside itself, nor can one that
// holds a mounted disk move at all (its copy would empty that disk).
TEST_F(DosTest, ADirectoryWithADiskMountedInsideStaysWhereItIs) {
  namespace fs = std::filesystem;
  tree.File("c/dir/file.txt", "file");
  // A 64 KiB disk mounted inside C:\DIR, so DIR holds a second file system.
  const TmpfsMount inside(C("dir/mnt"), "64k");
  if (!inside.mounted()) GTEST_SKIP() << inside.why();
  tree.File("c/dir/mnt/on.txt", "on the disk");
  const TmpfsMount elsewhere(C("else"), "64k");
  // Both the move into its own mounted disk and a move elsewhere are refused with kPathFileAccess.
  // Afterwards DIR, the inner disk and the target are checked to be exactly as before.
  EXPECT_EQ(ErrorOf([&] { dos->Rename("C:\\DIR", "C:\\DIR\\MNT\\DIR"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->Rename("C:\\DIR", "C:\\ELSE\\DIR"); }), kPathFileAccess);
  EXPECT_EQ(ReadHostFile(C("dir/file.txt")), "file");
  EXPECT_EQ(ReadHostFile(C("dir/mnt/on.txt")), "on the disk");
  EXPECT_TRUE(fs::is_empty(C("else")));
  EXPECT_EQ(std::distance(fs::directory_iterator(C("dir/mnt")), fs::directory_iterator()), 1);
}

// Mask 0 lists only plain files, read-only ones included. The directory bit adds directories,
// including QUORV, which shadows the host's c/quorv, and the hidden bit adds the dot file under
// its alias. The label bit alone gives only the label, shown in 8.3 form as WORKDISK.01. With
// every bit set the label comes first, then the names sorted.
TEST_F(DosTest, FindWithAttributeMasks) {
  tree.File("c/a.txt", "12345");
  tree.File("c/.hidden", "h");
  tree.File("c/ro.txt", "r");
  chmod(C("ro.txt").c_str(), 0444);
  tree.Dir("c/sub");
  tree.File("c/sub/inner.txt", "i");
  tree.Dir("c/quorv");  // hidden behind the install directory
  struct Case {
    std::uint16_t mask;
    std::vector<std::string> names;
  };
  std::string hidden;
  for (const FindEntry& e : dos->Find("C:\\*.*", kAttrHidden)) {
    if (e.hostName == ".hidden") hidden = e.name;
  }
  EXPECT_TRUE(hidden.starts_with("HIDD~")) << hidden;
  const Case cases[] = {
      {0, {"A.TXT", "RO.TXT"}},
      {kAttrDirectory, {"A.TXT", "QUORV", "RO.TXT", "SUB"}},
      {kAttrHidden, {"A.TXT", hidden, "RO.TXT"}},
      {kAttrVolumeLabel, {"WORKDISK.01"}},
      {0xFFFF, {"WORKDISK.01", "A.TXT", hidden, "QUORV", "RO.TXT", "SUB"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOf(dos->Find("C:\\*.*", c.mask)), c.names) << "mask " << c.mask;
  }
  const auto all = dos->Find("C:\\*.*", 0xFFFF);
  // Every plain file reports Archive, a host mode without write permission adds ReadOnly, and a
  // leading dot adds Hidden.
  EXPECT_EQ(Named(all, "A.TXT")->attributes, kAttrArchive);
  EXPECT_EQ(Named(all, "A.TXT")->size, 5u);
  EXPECT_EQ(Named(all, "RO.TXT")->attributes, kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(Named(all, hidden)->attributes, kAttrArchive | kAttrHidden);
  EXPECT_EQ(Named(all, "SUB")->attributes, kAttrDirectory);
  EXPECT_EQ(Named(all, "WORKDISK.01")->attributes, kAttrVolumeLabel);
  EXPECT_GE(Named(all, "A.TXT")->modified.year, 2020);
  EXPECT_EQ(Named(all, "A.TXT")->Base(), "A");
  EXPECT_EQ(Named(all, "A.TXT")->Extension(), "TXT");

  EXPECT_EQ(NamesOf(dos->Find("C:\\SUB\\*.*", 0x16)),
            (std::vector<std::string>{".", "..", "INNER.TXT"}));
  EXPECT_EQ(NamesOf(dos->Find("C:\\SUB\\*.*", 0x08)), (std::vector<std::string>{}));
  // A pattern ending in a backslash lists the directory's own files.
  EXPECT_EQ(NamesOf(dos->Find("C:\\SUB\\", 0)), (std::vector<std::string>{"INNER.TXT"}));
  EXPECT_EQ(NamesOf(dos->Find("C:\\S*", 0x10)), (std::vector<std::string>{"SUB"}));
  EXPECT_EQ(NamesOf(dos->Find("C:\\*.TXT", 0x10)), (std::vector<std::string>{"A.TXT", "RO.TXT"}));
  EXPECT_TRUE(dos->Find("C:\\*.EXE", 0x16).empty());
  EXPECT_EQ(ErrorOf([&] { dos->Find("C:\\NODIR\\*.*", 0x16); }), kPathNotFound);
  // A directory part that is a file is a missing path, not an empty listing.
  EXPECT_EQ(ErrorOf([&] { dos->Find("C:\\A.TXT\\*.*", 0x16); }), kPathNotFound);
  EXPECT_EQ(dos->VolumeLabel('C'), "WORKDISK01");
  EXPECT_EQ(dos->VolumeLabel('D'), "");
}

// For each mask and pattern, the NamesOnly listing must give the same names and the same directory
// flags as a full one.
TEST_F(DosTest, FindOfNamesOnlyMatchesTheSameEntries) {
  tree.File("c/a.txt", "12345");
  tree.File("c/.hidden", "h");
  tree.Dir("c/sub");
  tree.File("outside/secret.txt", "s");
  std::filesystem::create_directory_symlink("sub", C("inside"));
  std::filesystem::create_directory_symlink(tree.root() / "outside", C("away"));
  const auto kinds = [](const std::vector<FindEntry>& entries) {
    std::vector<std::pair<std::string, bool>> result;
    for (const FindEntry& e : entries) result.emplace_back(e.name, e.IsDirectory());
    return result;
  };
  const std::uint16_t masks[] = {0x16, 0x06, 0x10, 0x00, 0xFFFF};
  for (const std::uint16_t mask : masks) {
    for (const char* pattern : {"C:\\*.*", "C:\\SUB", "C:\\*.TXT"}) {
      EXPECT_EQ(kinds(dos->Find(pattern, mask, Dos::FindDetail::NamesOnly)),
                kinds(dos->Find(pattern, mask)))
          << pattern << " mask " << mask;
    }
  }
  // A link is what it leads to while that stays on the drive, else a file.
  using Kinds = std::vector<std::pair<std::string, bool>>;
  // AWAY leads outside the drive and lists as a file; INSIDE leads to SUB and lists as a
  // directory.
  EXPECT_EQ(kinds(dos->Find("C:\\A*.*", 0x16, Dos::FindDetail::NamesOnly)),
            (Kinds{{"A.TXT", false}, {"AWAY", false}}));
  EXPECT_EQ(kinds(dos->Find("C:\\I*.*", 0x16, Dos::FindDetail::NamesOnly)),
            (Kinds{{"INSIDE", true}}));
}

TEST_F(DosTest, ALargeDirectoryListsAsEachEntryIsSeenAlone) {
  // Enough entries for the examination to be shared out over the cores; the
  // unusual ones are spread through the directory.
  constexpr int kFiles = 6000;
  // Writing to the drive root shows whether this host file system keeps user extended attributes;
  // the system-file checks depend on it.
  const bool storesBits = setxattr(C("").c_str(), "user.DOSATTRIB", "0x0", 3, 0) == 0;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "F" + std::to_string(i) + ".TXT";
    // Sizes of 0 to 6 bytes vary from file to file, so a size from the wrong entry would show.
    tree.File("c/big/" + name, std::string(static_cast<std::size_t>(i % 7), 'x'));
    const std::string host = C("big/" + name);
    // Every thousandth file at offset 1 is read-only and, where supported, the one at offset 2 is
    // stored as hidden and system: six of each among 6000 files.
    if (i % 1000 == 1) chmod(host.c_str(), 0444);
    if (i % 1000 == 2 && storesBits) setxattr(host.c_str(), "user.DOSATTRIB", "0x6", 3, 0);
  }
  tree.File("c/big/.dotted", "h");
  tree.Dir("c/big/sub");
  tree.File("outside/away.txt", "a");
  std::filesystem::create_directory_symlink("sub", C("big/inside"));
  std::filesystem::create_symlink(tree.root() / "outside/away.txt", C("big/away"));

  const std::vector<FindEntry> listed = dos->Find("C:\\BIG\\*.*", 0xFFFF);
  // 6000 files plus ".", "..", the dot file, SUB and the two links make kFiles + 6.
  ASSERT_EQ(listed.size(), kFiles + 6u);  // ".", "..", the dot file, SUB, two links
  EXPECT_TRUE(
      std::is_sorted(listed.begin() + 2, listed.end(),
                     [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; }));
  int readOnly = 0;
  int systemFiles = 0;
  const ReadOnlyWalk readOnce(*dos);  // each entry alone, without reading the directory again
  for (const FindEntry& e : listed) {
    if (e.name == "." || e.name == "..") continue;
    SCOPED_TRACE(e.name);
    const std::string path = "C:\\BIG\\" + e.name;
    if (e.name == "AWAY") {  // a link off the drive: a file of its own
      EXPECT_EQ(e.attributes, kAttrArchive);
      continue;
    }
    // The attributes found in the listing must equal those of a lookup of that one entry, and file
    // sizes must equal the host sizes.
    EXPECT_EQ(e.attributes, dos->Attributes(path));
    if (!e.IsDirectory()) {
      EXPECT_EQ(e.size, std::filesystem::file_size(dos->HostPath(path)));
    }
    readOnly += (e.attributes & kAttrReadOnly) != 0;
    systemFiles += (e.attributes & kAttrSystem) != 0;
  }
  EXPECT_EQ(readOnly, kFiles / 1000);
  EXPECT_EQ(systemFiles, storesBits ? kFiles / 1000 : 0);
  EXPECT_TRUE(Named(listed, "INSIDE")->IsDirectory());
  EXPECT_EQ(Named(listed, "F1001.TXT")->attributes, kAttrArchive | kAttrReadOnly);
  if (storesBits) {
    EXPECT_EQ(Named(listed, "F2002.TXT")->attributes, kAttrHidden | kAttrSystem);
  }
}

// Skips unless getxattr on this /proc directory fails with ENOTSUP, which shows user attributes
// are not kept there.
TEST_F(DosTest, ADirectoryWithoutUserAttributesListsAsEachEntryIsSeenAlone) {
  // /proc keeps no user attributes: the listing finds that out once for the
  // directory instead of asking for every entry.
  const std::filesystem::path proc = "/proc/sys/kernel";
  char value[8];
  if (getxattr(proc.c_str(), "user.DOSATTRIB", value, sizeof value) >= 0 || errno != ENOTSUP)
    GTEST_SKIP() << proc << " is not there or keeps user attributes";
  DriveMap map;
  map.Root('D') = proc;
  const Dos procDos(map);
  const std::vector<FindEntry> listed = procDos.Find("D:\\*.*", 0x16);
  ASSERT_GT(listed.size(), 16u);
  const ReadOnlyWalk readOnce(procDos);
  for (const FindEntry& e : listed) {
    SCOPED_TRACE(e.name);
    // Each entry's attributes in the listing must equal the single-entry lookup, even when the
    // directory cannot store attributes.
    EXPECT_EQ(e.attributes, procDos.Attributes("D:\\" + e.name));
  }
}

// AnyMatch must answer exactly as a non-empty Find would, and throw the same error, for every
// pattern and mask here. Both are checked with the install directory present and with it pointed
// at a missing path.
TEST_F(DosTest, AnyMatchAnswersAsFindWithTheSameErrors) {
  tree.File("c/a.txt", "a");
  tree.Dir("c/empty");
  tree.Dir("d/only");  // a root without files of its own
  DriveMap withoutInstall = dos->Drives();
  withoutInstall.installDir = tree.root() / "missing";
  const Dos bare(withoutInstall);
  for (const Dos* d : {static_cast<const Dos*>(dos.get()), &bare}) {
    for (const char* pattern :
         {"C:\\*.*", "C:\\EMPTY\\*.*", "C:\\EMPTY\\*.TXT", "C:\\*.TXT", "C:\\*.EXE", "D:\\*.*",
          "D:\\ONLY\\*.*", "C:\\NODIR\\*.*", "A:\\*.*", "C:\\A.TXT\\*.*"}) {
      for (const std::uint16_t mask :
           {std::uint16_t{0x16}, std::uint16_t{0x06}, std::uint16_t{0}}) {
        SCOPED_TRACE(::testing::Message() << pattern << " mask " << mask);
        bool found = false;
        const int findError = ErrorOf([&] { found = !d->Find(pattern, mask).empty(); });
        bool any = false;
        EXPECT_EQ(ErrorOf([&] { any = d->AnyMatch(pattern, mask); }), findError);
        EXPECT_EQ(any, found);
      }
    }
  }
}

// The install directory answers as \QUORV on every drive and in any case, and hides the host's own
// c/quorv.
TEST_F(DosTest, InstallDirectoryOnEveryDrive) {
  tree.File("install/ZR.EXE", "zr");
  tree.File("c/quorv/other.txt", "hidden by the install directory");
  for (const char* path : {"C:\\QUORV\\ZR.EXE", "D:\\quorv\\zr.exe"}) {
    EXPECT_EQ(dos->HostPath(path), tree.root() / "install/ZR.EXE") << path;
  }
  EXPECT_EQ(ErrorOf([&] { dos->HostPath("C:\\QUORV\\OTHER.TXT"); }), kFileNotFound);
  EXPECT_EQ(NamesOf(dos->Find("D:\\*.*", 0x10)), (std::vector<std::string>{"QUORV"}));
  dos->ChangeDirectory("D:\\QUORV");
  EXPECT_EQ(dos->CurrentDirectory('D'), "D:\\QUORV");
  EXPECT_EQ(NamesOf(dos->Find("D:*.*", 0x10)), (std::vector<std::string>{".", "..", "ZR.EXE"}));
  // From D:\QUORV, "D:.." resolves to the root of D:.
  EXPECT_TRUE(dos->Resolve("D:..").isRoot);
  {
    // With no drive letter, the path starts at the current drive's root, C:, and the file lands in
    // the install directory on the host.
    DosFile work = dos->Open("\\QUORV\\DIRFILE.DAT", OpenMode::Output);
    work.WriteLine("x");
  }
  EXPECT_TRUE(std::filesystem::exists(tree.root() / "install/DIRFILE.DAT"));
  EXPECT_EQ(ErrorOf([&] { dos->RemoveDirectory("C:\\QUORV"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->MakeDirectory("C:\\QUORV"); }), kPathFileAccess);
  // Without an install directory the host entry shows again.
  std::filesystem::remove_all(tree.root() / "install");
  EXPECT_EQ(dos->HostPath("C:\\QUORV\\OTHER.TXT"), C("quorv/other.txt"));
}

TEST_F(DosTest, DeleteWithWildcards) {
  tree.File("c/one.txt", "1");
  tree.File("c/two.txt", "2");
  tree.File("c/keep.doc", "k");
  tree.File("c/.dot.txt", "hidden");
  tree.File("c/ro.txt", "r");
  chmod(C("ro.txt").c_str(), 0444);
  tree.Dir("c/dir.txt");
  // The read-only match is refused with kPathFileAccess, yet the other plain matches are still
  // deleted. The hidden dot file, the directory and the non-matching file are kept.
  EXPECT_EQ(ErrorOf([&] { dos->Delete("C:\\*.TXT"); }), kPathFileAccess);  // RO.TXT refused
  EXPECT_FALSE(std::filesystem::exists(C("one.txt")));
  EXPECT_FALSE(std::filesystem::exists(C("two.txt")));
  EXPECT_TRUE(std::filesystem::exists(C("ro.txt")));
  EXPECT_TRUE(std::filesystem::exists(C("keep.doc")));
  EXPECT_TRUE(std::filesystem::exists(C(".dot.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(C("dir.txt")));
  EXPECT_EQ(ErrorOf([&] { dos->Delete("C:\\*.EXE"); }), kFileNotFound);
  // Delete returns how many files it erased.
  EXPECT_EQ(dos->Delete("C:\\K?EP.*"), 1);
  EXPECT_EQ(ErrorOf([&] { dos->Delete("C:\\NODIR\\*.*"); }), kPathNotFound);
}

// Making a directory that exists in any case, under a missing parent or at the root is refused.
// Removing one that is not empty, or the root, is refused with kPathFileAccess, while a missing
// name or a file gives kPathNotFound.
TEST_F(DosTest, MakeAndRemoveDirectories) {
  dos->MakeDirectory("C:\\NewDir");
  EXPECT_TRUE(std::filesystem::is_directory(C("NewDir")));
  tree.File("c/NewDir/f.txt", "f");
  tree.Dir("c/empty");
  struct Case {
    std::function<void()> action;
    int error;
  };
  const Case cases[] = {
      {[&] { dos->MakeDirectory("C:\\NEWDIR"); }, kPathFileAccess},
      {[&] { dos->MakeDirectory("C:\\NODIR\\SUB"); }, kPathNotFound},
      {[&] { dos->MakeDirectory("C:\\"); }, kPathFileAccess},
      {[&] { dos->RemoveDirectory("C:\\NEWDIR"); }, kPathFileAccess},  // not empty
      {[&] { dos->RemoveDirectory("C:\\NONE"); }, kPathNotFound},
      {[&] { dos->RemoveDirectory("C:\\NEWDIR\\F.TXT"); }, kPathNotFound},
      {[&] { dos->RemoveDirectory("C:\\"); }, kPathFileAccess},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.error);
  dos->ChangeDirectory("C:\\EMPTY");
  // The current directory of its drive cannot be removed; after changing away from it, the removal
  // succeeds.
  EXPECT_EQ(ErrorOf([&] { dos->RemoveDirectory("C:\\EMPTY"); }), kPathFileAccess);
  dos->ChangeDirectory("C:\\");
  dos->RemoveDirectory("C:\\EMPTY");
  EXPECT_FALSE(std::filesystem::exists(C("empty")));
}

// A file starts with Archive alone. ReadOnly set through Dos blocks opening for output until it is
// cleared.
TEST_F(DosTest, AttributesInExtendedAttributes) {
  tree.File("c/f.txt", "f");
  EXPECT_EQ(dos->Attributes("C:\\F.TXT"), kAttrArchive);
  dos->SetAttributes("C:\\F.TXT", kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(dos->Attributes("C:\\F.TXT"), kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\F.TXT", OpenMode::Output); }), kPathFileAccess);
  dos->SetAttributes("C:\\F.TXT", kAttrArchive);
  EXPECT_EQ(dos->Attributes("C:\\F.TXT"), kAttrArchive);

  // Hidden and System need extended attributes; where the file system refuses them, the test
  // skips.
  const int error = ErrorOf([&] { dos->SetAttributes("C:\\F.TXT", kAttrHidden | kAttrSystem); });
  if (error == kPathFileAccess) GTEST_SKIP() << "no user extended attributes under /tmp";
  ASSERT_EQ(error, 0);
  EXPECT_EQ(dos->Attributes("C:\\F.TXT"), kAttrHidden | kAttrSystem);
  char stored[16] = {};
  ASSERT_GT(getxattr(C("f.txt").c_str(), "user.DOSATTRIB", stored, sizeof stored - 1), 0);
  // Hidden plus System is stored as the text "0x6".
  EXPECT_STREQ(stored, "0x6");
  EXPECT_TRUE(dos->Find("C:\\*.*", 0).empty());  // hidden and system now
  EXPECT_EQ(dos->Find("C:\\*.*", kAttrHidden | kAttrSystem).size(), 1u);
  // The stored text is overwritten directly, and reading it back must give Archive alone.
  setxattr(C("f.txt").c_str(), "user.DOSATTRIB", "0x21", 4, 0);  // as another tool wrote it
  EXPECT_EQ(dos->Attributes("C:\\F.TXT"), kAttrArchive);
  EXPECT_EQ(dos->Attributes("C:\\"), kAttrDirectory);
}

// A link whose target lies outside the drive cannot be opened, entered or listed through; a link
// to a place inside the drive works as what it leads to.
TEST_F(DosTest, SymlinksStayInsideTheDrive) {
  tree.File("d/outside.txt", "outside");
  tree.File("c/real/inside.txt", "inside");
  std::filesystem::create_symlink(tree.root() / "d/outside.txt", C("out.txt"));
  std::filesystem::create_directory_symlink(tree.root() / "d", C("outdir"));
  std::filesystem::create_directory_symlink(C("real"), C("indir"));
  std::filesystem::create_symlink(C("nowhere"), C("dangling"));

  EXPECT_EQ(ReadHostFile(dos->HostPath("C:\\INDIR\\INSIDE.TXT")), "inside");
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\OUT.TXT", OpenMode::Input); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\OUTDIR\\OUTSIDE.TXT", OpenMode::Output); }),
            kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->ChangeDirectory("C:\\OUTDIR"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->Find("C:\\OUTDIR\\*.*", 0x16); }), kPathFileAccess);
  const auto listed = dos->Find("C:\\*.*", kAttrDirectory);
  // All links are still listed, the dangling one included, and every entry except REAL and QUORV
  // is flagged as a link.
  EXPECT_EQ(NamesOf(listed),
            (std::vector<std::string>{"DANGLING", "INDIR", "OUT.TXT", "OUTDIR", "QUORV", "REAL"}));
  EXPECT_FALSE(Named(listed, "OUTDIR")->IsDirectory());  // a link out is no directory here
  EXPECT_TRUE(Named(listed, "INDIR")->IsDirectory());
  for (const FindEntry& e : listed)
    EXPECT_EQ(e.link, e.name != "REAL" && e.name != "QUORV") << e.name;
  // A copy that keeps a host name does not go through a link out either.
  EXPECT_EQ(ErrorOf([&] { dos->TargetInDirectory("C:\\", "out.txt"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->TargetInDirectory("C:\\", "DANGLING"); }), kPathFileAccess);
  EXPECT_EQ(dos->TargetInDirectory("C:\\", "indir"), C("indir"));
  // Two names match, both links, and only the links are removed; the file outside keeps its
  // contents.
  EXPECT_EQ(dos->Delete("C:\\OUT*.*"), 2);  // removes the links only
  EXPECT_EQ(ReadHostFile(tree.root() / "d/outside.txt"), "outside");
}

// Nothing is erased through a directory link, by any path through it; removing
// the link removes the link, and what it leads to stays.
TEST_F(DosTest, NothingIsErasedThroughADirectoryLink) {
  tree.File("c/real/a.txt", "a");
  tree.File("c/real/sub/b.txt", "b");
  std::filesystem::create_directory_symlink("real", C("indir"));
  for (const char* pattern : {"C:\\INDIR\\*.*", "C:\\INDIR\\A.TXT", "C:\\INDIR\\SUB\\B.TXT"}) {
    EXPECT_EQ(ErrorOf([&] { dos->Delete(pattern); }), kPathFileAccess) << pattern;
    EXPECT_EQ(ErrorOf([&] { dos->Delete(pattern, kAttrHidden | kAttrSystem); }), kPathFileAccess);
  }
  EXPECT_EQ(ErrorOf([&] { dos->CheckErasable("C:\\INDIR\\A.TXT"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->RemoveDirectory("C:\\INDIR\\SUB"); }), kPathFileAccess);
  EXPECT_TRUE(dos->Resolve("C:\\INDIR").isLink);
  EXPECT_FALSE(dos->Resolve("C:\\REAL").isLink);
  // Removing the link itself removes only the link, and the real files stay.
  dos->RemoveDirectory("C:\\INDIR");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(C("indir"))));
  EXPECT_EQ(ReadHostFile(C("real/a.txt")), "a");
  EXPECT_EQ(ReadHostFile(C("real/sub/b.txt")), "b");
}

// A hidden file (a dot file, listed under an alias) is erased when named, or
// with its bit in the mask; a wildcard alone passes it over, as DOS does.
TEST_F(DosTest, ErasingHiddenFilesAndWhatAnEraseWouldRefuse) {
  tree.File("c/.dotfile", "dot");
  tree.File("c/.other", "other");
  tree.File("c/ro.txt", "r");
  chmod(C("ro.txt").c_str(), 0444);
  std::filesystem::create_symlink("ro.txt", C("rolink"));
  const std::string alias = dos->ListedName("C:\\", ".dotfile");
  EXPECT_TRUE(alias.starts_with("DOTF~")) << alias;
  EXPECT_EQ(ErrorOf([&] { dos->ListedName("C:\\", "none"); }), kFileNotFound);
  dos->CheckErasable("C:\\" + alias);
  EXPECT_EQ(dos->Delete("C:\\" + alias), 1);
  EXPECT_FALSE(std::filesystem::exists(C(".dotfile")));
  EXPECT_EQ(ErrorOf([&] { dos->Delete("C:\\OTHE*.*"); }), kFileNotFound);
  EXPECT_EQ(dos->Delete("C:\\OTHE*.*", kAttrHidden), 1);
  // What ERASE would refuse, known before anything is erased.
  EXPECT_EQ(ErrorOf([&] { dos->CheckErasable("C:\\RO.TXT"); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->CheckErasable("C:\\NONE.TXT"); }), kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { dos->CheckErasable("C:\\QUORV"); }), kFileNotFound);
  dos->CheckErasable("C:\\ROLINK");  // the link goes, not the read-only file
  EXPECT_EQ(dos->Delete("C:\\ROLINK"), 1);
  EXPECT_EQ(ReadHostFile(C("ro.txt")), "r");
}

// The install directory reached along another path than \QUORV is still the
// install directory: never removed, even when empty.
TEST_F(DosTest, TheInstallDirectoryAlongAnotherPath) {
  // With D: mapped to the tree root, the install directory is also reachable as D:\INSTALL and
  // must still be recognised, while D:\C is only C:'s root.
  DriveMap map = dos->Drives();
  map.Root('D') = tree.root();
  Dos wide(map);
  EXPECT_TRUE(wide.IsInstallDirectory("C:\\QUORV"));
  EXPECT_TRUE(wide.IsInstallDirectory("D:\\INSTALL"));
  EXPECT_FALSE(wide.IsInstallDirectory("D:\\C"));
  EXPECT_EQ(ErrorOf([&] { wide.RemoveDirectory("D:\\INSTALL"); }), kPathFileAccess);
  EXPECT_TRUE(std::filesystem::is_directory(tree.root() / "install"));
}

// The host name is kept as given, except that an existing entry matching in any case keeps its own
// spelling. Names that would climb out of the directory are refused.
TEST_F(DosTest, TargetInDirectoryKeepsTheHostName) {
  tree.File("c/dir/README.TXT", "old");
  EXPECT_EQ(dos->TargetInDirectory("C:\\DIR", "My Notes.txt"), C("dir/My Notes.txt"));
  EXPECT_EQ(dos->TargetInDirectory("C:\\DIR", "readme.txt"), C("dir/README.TXT"));
  EXPECT_EQ(ErrorOf([&] { dos->TargetInDirectory("C:\\DIR", "../x"); }), kBadFileName);
  EXPECT_EQ(ErrorOf([&] { dos->TargetInDirectory("C:\\DIR", ".."); }), kBadFileName);
  EXPECT_EQ(ErrorOf([&] { dos->TargetInDirectory("C:\\NODIR", "x"); }), kPathNotFound);
  {
    // OpenHost opens the host path directly, with no DOS name checks, so a name with a space can
    // be written.
    DosFile copy =
        DosFile::OpenHost(dos->TargetInDirectory("C:\\DIR", "My Notes.txt"), OpenMode::Output);
    copy.Write("copied");
  }
  EXPECT_EQ(ReadHostFile(C("dir/My Notes.txt")), "copied");
}

// A host directory maps to its DOS path, with aliases for names that do not fit 8.3; the drive
// root maps to its bare root.
TEST_F(DosTest, HostDirectoriesMapToDosPaths) {
  tree.Dir("c/work/My Stuff");
  tree.Dir("install/sub");
  const std::string path = dos->DosPathOfHost(C("work/My Stuff"));
  EXPECT_TRUE(path.starts_with("C:\\WORK\\MYST~")) << path;
  EXPECT_EQ(dos->DosPathOfHost(C("")), "C:\\");
  EXPECT_EQ(dos->DosPathOfHost(tree.root() / "install/sub"), "C:\\QUORV\\SUB");
  EXPECT_EQ(dos->DosPathOfHost(tree.root() / "d"), "D:\\");
  // The tree root lies in no drive, so both the lookup and SetStartDirectory refuse it, and the
  // message says so.
  EXPECT_EQ(ErrorOf([&] { dos->DosPathOfHost(tree.root()); }), kPathNotFound);
  std::string message;
  try {
    dos->SetStartDirectory(tree.root());
  } catch (const DosError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("outside every drive"), std::string::npos) << message;
  dos->SetStartDirectory(C("work/My Stuff"));
  EXPECT_EQ(dos->CurrentDrive(), 'C');
  EXPECT_EQ(dos->CurrentDirectory(), path);

  // The longest root wins: a drive inside another drive.
  DriveMap nested = dos->Drives();
  nested.Root('E') = C("work");
  Dos inner(nested);
  EXPECT_TRUE(inner.DosPathOfHost(C("work/My Stuff")).starts_with("E:\\MYST~"));
}

// The current drive, each drive's directory, the roots, labels and install directory all pass to a
// child through the environment pairs. A drive never changed starts at its root.
TEST_F(DosTest, ChildEnvironmentCarriesTheState) {
  tree.Dir("c/work");
  tree.Dir("d/data");
  dos->ChangeDirectory("C:\\WORK");
  dos->ChangeDirectory("D:\\DATA");
  dos->SetCurrentDrive('D');
  quorv::testing::EnvGuard env;
  // EnvGuard restores the environment afterwards, and clearing first means only the pairs set here
  // are read.
  env.ClearDriveSettings();
  for (const auto& [name, value] : dos->ChildEnvironment()) env.Set(name, value);
  const Dos child = Dos::FromEnvironment();
  EXPECT_EQ(child.CurrentDrive(), 'D');
  EXPECT_EQ(child.CurrentDirectory('C'), "C:\\WORK");
  EXPECT_EQ(child.CurrentDirectory('D'), "D:\\DATA");
  EXPECT_EQ(child.CurrentDirectory('A'), "A:\\");
  EXPECT_EQ(child.Drives().roots, dos->Drives().roots);
  EXPECT_EQ(child.Drives().labels, dos->Drives().labels);
  EXPECT_EQ(child.InstallDirectory(), dos->InstallDirectory());
}

TEST_F(DosTest, StartDirectoryFromTheHost) {
  tree.Dir("c/work");
  quorv::testing::EnvGuard env;
  env.ClearDriveSettings();
  // Only C: is mapped; the host's current directory picks the starting DOS directory.
  env.Set("QUORV_DRIVE_C", C("").string());
  env.Set("QUORV_DRIVE_D", "");
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(C("work"));
  const Dos started = Dos::FromEnvironment();
  EXPECT_EQ(started.CurrentDirectory(), "C:\\WORK");
  std::filesystem::current_path(tree.root());
  // A host working directory outside every drive is refused with kPathNotFound.
  EXPECT_EQ(ErrorOf([] { Dos::FromEnvironment(); }), kPathNotFound);
  // A directory name that would clear the terminal is shown, not obeyed.
  std::filesystem::current_path(tree.Dir("away\x1b[2J"));
  try {
    Dos::FromEnvironment();
    ADD_FAILURE() << "started outside every drive";
  } catch (const DosError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    EXPECT_NE(message.find("away\\x1b[2J lies outside every drive"), std::string::npos) << message;
  }
  // Nor one that an 8-bit terminal reads as a control sequence introducer.
  std::filesystem::current_path(
      tree.Dir("csi\x9b"
               "2J"));
  try {
    Dos::FromEnvironment();
    ADD_FAILURE() << "started outside every drive";
  } catch (const DosError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.find('\x9b'), std::string::npos) << message;
    EXPECT_NE(message.find("csi\\x9b2J lies outside every drive"), std::string::npos) << message;
  }
  // Restores the process's working directory; the failures above use ADD_FAILURE and do not abort,
  // so this line is reached.
  std::filesystem::current_path(saved);
}

TEST_F(DosTest, DiskFreeOfAMappedDrive) {
  // Sectors are 512 bytes, clusters 1 to 64 sectors, and free clusters never exceed the total.
  const DiskGeometry geometry = dos->DiskFree('C');
  EXPECT_EQ(geometry.bytesPerSector, 512);
  EXPECT_GE(geometry.sectorsPerCluster, 1);
  EXPECT_LE(geometry.sectorsPerCluster, 64);
  EXPECT_GT(geometry.totalClusters, 0);
  EXPECT_LE(geometry.freeClusters, geometry.totalClusters);
  // The current drive's answer; its free count may move by one as other
  // programs write to the same disk in between.
  const DiskGeometry current = dos->DiskFree();
  EXPECT_EQ(current.totalClusters, geometry.totalClusters);
  EXPECT_EQ(current.sectorsPerCluster, geometry.sectorsPerCluster);
  EXPECT_NEAR(current.freeClusters, geometry.freeClusters, 1);
  const DiskBytes bytes = dos->DiskSize('C');
  EXPECT_GE(bytes.total, bytes.free);
  EXPECT_GT(bytes.total, 0u);
}

}  // namespace
}  // namespace quorv::dos
