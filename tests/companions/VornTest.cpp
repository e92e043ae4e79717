/*
 * Drives the VORN companion's LCOPY and LJOIN commands through Run against temporary DOS drives.
 * It checks that a file splits into numbered volumes plus a .VRN list and that those volumes join
 * back byte for byte. Each test builds a fresh TempDrives, writes source bytes into the host
 * directories behind C: and D:, and wraps them in a dos::Dos so the commands see DOS paths;
 * results are then checked on the host side with std::filesystem. The floppy test hands Run a
 * NextDisk callback that plays the user swapping disks. The damage, refusal and link tests check
 * that a failure leaves no partial or redirected output, and the last test checks the size
 * options, the list text and CRC-32 directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "companions/vorn/VolumeSet.h"
#include "companions/vorn/Vorn.h"
#include "platform/dos/Dos.h"
#include "tests/TestMounts.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::vorn {
namespace {

namespace fs = std::filesystem;
using quorv::testing::TempDrives;

// What one run of VORN produced: its exit status, plus everything it wrote to standard output and
// to the error stream, each captured as a string.
struct Result {
  int status;
  std::string out;
  std::string errors;
};

// Runs VORN in-process on the given drives, with string streams in place of the console, so output
// can be inspected without a terminal. It calls the four-argument Run, with no NextDisk callback,
// unlike the floppy test.
Result Vorn(dos::Dos& dos, std::vector<std::string_view> arguments) {
  std::ostringstream out, errors;
  const int status = Run(arguments, dos, out, errors);
  return {status, out.str(), errors.str()};
}

// Gives the same bytes for the same size and seed, since mt19937's sequence is fixed by the
// standard. Keeping the low 8 bits of each draw covers every byte value, NUL included, so every
// round trip is checked on binary data rather than text.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& ch : bytes) ch = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(Vorn, WithoutArgumentsPrintsItsUsage) {
  TempDrives drives;
  dos::Dos dos(drives.map);
  // An empty argument list must succeed with status 0 and print exactly kUsage, and that usage
  // must name both commands.
  const Result result = Vorn(dos, {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kUsage);
  EXPECT_NE(result.out.find("VORN LCOPY"), std::string::npos);
  EXPECT_NE(result.out.find("VORN LJOIN"), std::string::npos);

  // The installed program does the same.
  FILE* program = popen(QUORV_VORN_BINARY, "r");
  // popen runs the built binary through the shell with no arguments, and its whole standard output
  // is read until fread returns 0. A pclose result of 0 means the program exited with status 0.
  ASSERT_NE(program, nullptr);
  std::string printed;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, program)) > 0;)
    printed.append(buffer, n);
  EXPECT_EQ(pclose(program), 0);
  EXPECT_EQ(printed, kUsage);
}

TEST(Vorn, SplitIntoDiskSizedVolumesAndJoinedBackByteForByte) {
  struct Case {
    std::size_t size;
    const char* option;
    std::vector<std::uint64_t> volumes;
  };
  // Each case gives the source size, an optional size switch and the expected size of every volume
  // in order. At the default of 1,457,664 bytes, 3,000,000 bytes make two full volumes plus
  // 3,000,000 - 2,915,328 = 84,672. /F:360 makes 362,496-byte volumes, so 800,000 leaves 75,008.
  // /S:2048 on 5000 bytes leaves 904. An empty file still yields one empty volume, and one byte
  // over a volume spills into a second.
  const Case cases[] = {
      {0, nullptr, {0}},
      {1, nullptr, {1}},
      {1'457'664, nullptr, {1'457'664}},
      {1'457'665, nullptr, {1'457'664, 1}},
      {3'000'000, nullptr, {1'457'664, 1'457'664, 84'672}},
      {800'000, "/F:360", {362'496, 362'496, 75'008}},
      {5000, "/S:2048", {2048, 2048, 904}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.option ? std::string(" ") + c.option : ""));
    TempDrives drives;
    // Seeding with the size gives each case bytes of its own.
    const std::string original = RandomBytes(c.size, static_cast<unsigned>(c.size));
    TempDrives::Write(drives.C() / "Data" / "big.dbf", original);
    dos::Dos dos(drives.map);
    // The source carries a leading { and spells the directory DATA where the host has Data, so the
    // name has to be matched without regard to case.
    std::vector<std::string_view> lcopy = {"LCOPY", "{C:\\DATA\\BIG.DBF", "D:\\"};
    if (c.option) lcopy.push_back(c.option);
    const Result split = Vorn(dos, lcopy);
    ASSERT_EQ(split.status, 0) << split.errors;
    // Volumes are named by VolumeName with numbers counted from 1. Exactly c.volumes.size() of
    // them must exist, which is proved by the next number being absent, and the BIG.VRN list must
    // sit beside them.
    for (std::size_t i = 0; i < c.volumes.size(); ++i) {
      const fs::path volume = drives.D() / VolumeName("BIG", static_cast<int>(i + 1));
      ASSERT_TRUE(fs::exists(volume)) << volume;
      EXPECT_EQ(fs::file_size(volume), c.volumes[i]) << volume;
    }
    EXPECT_FALSE(
        fs::exists(drives.D() / VolumeName("BIG", static_cast<int>(c.volumes.size()) + 1)));
    EXPECT_TRUE(fs::exists(drives.D() / "BIG.VRN"));
    EXPECT_EQ(TempDrives::Read(drives.C() / "Data" / "big.dbf"), original) << "source untouched";

    // Joined into a directory: the original name comes back.
    fs::create_directory(drives.C() / "back");
    // A lowercase command name, and a volume instead of the list, must still work. Joined into a
    // directory, the result takes the name the source had.
    const Result join = Vorn(dos, {"ljoin", "D:\\BIG.001", "C:\\BACK"});
    ASSERT_EQ(join.status, 0) << join.errors;
    EXPECT_EQ(TempDrives::Read(drives.C() / "back" / "big.dbf"), original);
    // Or under a name of its own.
    ASSERT_EQ(Vorn(dos, {"LJOIN", "D:\\BIG.VRN", "C:\\COPY.DBF"}).status, 0);
    EXPECT_EQ(TempDrives::Read(drives.C() / "COPY.DBF"), original);
  }
}

// LCOPY onto a floppy (a file system of 1.44 MB): when the next volume does
// not fit, it asks for the next disk and goes on once a key says it is in; Esc
// cancels, leaving the volumes of the disks before and nothing partial.
TEST(Vorn, AFloppyTooSmallForTheNextVolumeAsksForTheNextDisk) {
  struct Case {
    const char* what;
    std::size_t junk;                          // bytes of another file on the first disk
    std::vector<bool> answers;                 // to the prompts in turn: true a key, false Esc
    std::vector<int> disks;                    // the disk numbers asked for
    std::vector<std::set<std::string>> taken;  // what each disk taken out holds
    std::set<std::string> left;                // what the disk in the drive holds at the end
  };
  // In the full-disk case, 1,000,000 bytes of junk leave too little room on the first disk, so
  // disk 1 is asked for before any volume is written, and JUNK.DAT is what gets taken out. In the
  // other cases volume 1 fits, so the prompts start at disk 2. BIG.VRN ends up with the last
  // volume, on the disk that stays in the drive.
  const Case cases[] = {
      {"three disks", 0, {true, true}, {2, 3}, {{"BIG.001"}, {"BIG.002"}}, {"BIG.003", "BIG.VRN"}},
      {"a full disk first",
       1'000'000,
       {true, true, true},
       {1, 2, 3},
       {{"JUNK.DAT"}, {"BIG.001"}, {"BIG.002"}},
       {"BIG.003", "BIG.VRN"}},
      {"Esc for the second disk", 0, {false}, {2}, {}, {"BIG.001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrives drives;
    // D: is mounted as a 1440k tmpfs so that writes hit a real size limit. Where the mount fails,
    // the test is skipped and reports the reason.
    const TmpfsMount floppy(drives.D(), "1440k");
    if (!floppy.mounted()) GTEST_SKIP() << floppy.why();
    const std::string original = RandomBytes(3'000'000, 11);
    TempDrives::Write(drives.C() / "BIG.DBF", original);
    if (c.junk > 0) TempDrives::Write(drives.D() / "JUNK.DAT", std::string(c.junk, 'j'));
    dos::Dos dos(drives.map);

    // Each key first takes the disk out: its files go to a pile of their own.
    std::vector<std::set<std::string>> taken;
    std::size_t asked = 0;
    // Plays the user at each prompt, and any answer beyond the script counts as Esc. A key moves
    // every file then on D: into a new diskN pile under the base directory and leaves D: empty, as
    // a fresh disk would be. asked counts every call, and taken keeps each removed disk's contents
    // for the checks below.
    const NextDisk nextDisk = [&] {
      const bool key = asked < c.answers.size() && c.answers[asked];
      ++asked;
      if (!key) return false;
      const fs::path pile = drives.base / ("disk" + std::to_string(taken.size() + 1));
      fs::create_directories(pile);
      taken.push_back(TempDrives::Tree(drives.D()));
      for (const std::string& name : taken.back()) {
        fs::copy_file(drives.D() / name, pile / name);
        fs::remove(drives.D() / name);
      }
      return true;
    };
    std::ostringstream out, errors;
    const std::vector<std::string_view> lcopy{"LCOPY", "{C:\\BIG.DBF", "D:\\"};
    // The five-argument Run takes the callback that answers each disk change.
    const int status = vorn::Run(lcopy, dos, out, errors, nextDisk);

    // Builds one CR LF prompt per disk asked for. It then gathers from the output only the lines
    // that begin with Insert disk, so any other output between the prompts does not affect the
    // comparison.
    std::string prompts;
    for (const int disk : c.disks)
      prompts += "Insert disk " + std::to_string(disk) + " in drive D: and press a key\r\n";
    std::string shown;
    for (std::size_t at = 0; (at = out.str().find("Insert disk", at)) != std::string::npos;) {
      const std::size_t end = out.str().find("\r\n", at) + 2;
      shown += out.str().substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(shown, prompts);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(TempDrives::Tree(drives.D()), c.left) << "nothing partial is left";
    // A case whose last answer is Esc must end with status 1 and a cancel message. The tree check
    // above has already shown that the disk left in the drive holds only whole volumes from before
    // the cancel.
    if (!c.answers.back()) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(errors.str().find("LCOPY cancelled"), std::string::npos) << errors.str();
      continue;
    }
    ASSERT_EQ(status, 0) << errors.str();
    // The disks together join back into the original.
    const fs::path together = drives.C() / "TOGETHER";
    fs::create_directories(together);
    for (std::size_t disk = 1; disk <= taken.size(); ++disk)
      for (const std::string& name : taken[disk - 1])
        fs::copy_file(drives.base / ("disk" + std::to_string(disk)) / name, together / name);
    for (const std::string& name : c.left) fs::copy_file(drives.D() / name, together / name);
    ASSERT_EQ(Vorn(dos, {"LJOIN", "C:\\TOGETHER\\BIG.VRN", "C:\\JOINED.DBF"}).status, 0);
    EXPECT_EQ(TempDrives::Read(drives.C() / "JOINED.DBF"), original);
  }
}

TEST(Vorn, TheFileManagersFormsOfTheSource) {
  TempDrives drives;
  // A host file that has no extension.
  TempDrives::Write(drives.C() / "BIG", "no extension");
  dos::Dos dos(drives.map);
  // "}" marks a source on a floppy; "BIG." is BIG without an extension.
  ASSERT_EQ(Vorn(dos, {"LCOPY", "}C:\\BIG.", "D:\\"}).status, 0);
  EXPECT_EQ(TempDrives::Read(drives.D() / "BIG.001"), "no extension");
  ASSERT_EQ(Vorn(dos, {"LJOIN", "D:\\BIG.001", "D:\\"}).status, 0);
  EXPECT_EQ(TempDrives::Read(drives.D() / "BIG"), "no extension");
}

TEST(Vorn, AMissingOrDamagedVolumeLosesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& d)> damage;
    const char* message;
  };
  // Each damage is applied to fresh volumes before the join, together with the message fragment
  // the join must report. The cases are a removed volume, a truncated volume, one flipped bit and
  // a list whose text lacks the required fields. Volumes 1 and 2 are both 1,457,664 bytes, so
  // swapping them keeps every size right and only the CRC-32 can catch it.
  const Case cases[] = {
      {"a volume missing", [](const fs::path& d) { fs::remove(d / "BIG.002"); }, "Volume missing"},
      {"a volume cut short", [](const fs::path& d) { fs::resize_file(d / "BIG.003", 10); },
       "wrong size"},
      {"a byte changed",
       [](const fs::path& d) {
         std::string bytes = TempDrives::Read(d / "BIG.002");
         bytes[100] = static_cast<char>(bytes[100] ^ 1);
         TempDrives::Write(d / "BIG.002", bytes);
       },
       "CRC-32"},
      {"two volumes swapped",
       [](const fs::path& d) {
         fs::rename(d / "BIG.001", d / "SWAP");
         fs::rename(d / "BIG.002", d / "BIG.001");
         fs::rename(d / "SWAP", d / "BIG.002");
       },
       "CRC-32"},
      {"the list damaged",
       [](const fs::path& d) { TempDrives::Write(d / "BIG.VRN", "VORN LCOPY 1\r\nName x\r\n"); },
       "not a volume list"},
  };
  for (const Case& c : cases) {
    TempDrives drives;
    // 3,000,000 bytes at the default size produce BIG.001 to BIG.003, so every damage case has a
    // target.
    TempDrives::Write(drives.C() / "BIG.DBF", RandomBytes(3'000'000, 7));
    // OUT.DBF already exists. A failed join must neither overwrite it nor leave any partial file
    // on C:.
    TempDrives::Write(drives.C() / "OUT.DBF", "keep me");
    dos::Dos dos(drives.map);
    ASSERT_EQ(Vorn(dos, {"LCOPY", "C:\\BIG.DBF", "D:\\"}).status, 0) << c.what;
    c.damage(drives.D());
    const Result join = Vorn(dos, {"LJOIN", "D:\\BIG.VRN", "C:\\OUT.DBF"});
    EXPECT_EQ(join.status, 1) << c.what;
    EXPECT_NE(join.errors.find(c.message), std::string::npos) << c.what << ": " << join.errors;
    EXPECT_EQ(TempDrives::Read(drives.C() / "OUT.DBF"), "keep me") << c.what;
    EXPECT_EQ(TempDrives::Tree(drives.C()), (std::set<std::string>{"BIG.DBF", "OUT.DBF"}))
        << c.what << ": no partial file left";
  }
}

TEST(Vorn, Refusals) {
  TempDrives drives;
  // This file named like a volume is the source in the first case. Every refusal must also leave
  // it untouched.
  TempDrives::Write(drives.D() / "BIG.001", "the source itself");
  // 1,024,000 bytes at /S:1024 would need 1000 volumes, one past the limit named in the message.
  TempDrives::Write(drives.C() / "HUGE.DAT", std::string(1024 * 1000, 'h'));
  dos::Dos dos(drives.map);
  struct Case {
    std::vector<std::string_view> arguments;
    const char* message;
  };
  // Each refused call must end with status 1 and put its fragment on the error stream. Given only
  // a volume, LJOIN looks for the list of the same base name and reports that list's path.
  const Case cases[] = {
      {{"LCOPY", "D:\\BIG.001", "D:\\"}, "onto itself"},
      {{"LCOPY", "C:\\HUGE.DAT", "D:\\", "/S:1024"}, "more than 999 volumes"},
      {{"LCOPY", "C:\\NONE.DAT", "D:\\"}, "File not found"},
      {{"LCOPY", "C:\\HUGE.DAT", "D:\\NODIR"}, "Invalid directory"},
      {{"LCOPY", "C:\\HUGE.DAT", "A:\\"}, "Disk not ready"},
      {{"LCOPY", "C:\\HUGE.DAT", "D:\\", "/F:999"}, "Invalid switch"},
      {{"LCOPY", "C:\\HUGE.DAT"}, "needs a file and a destination"},
      {{"LJOIN", "D:\\BIG.001"}, "File not found - D:\\BIG.VRN"},
      {{"FORMAT", "A:"}, "unknown command"},
  };
  for (const Case& c : cases) {
    const Result result = Vorn(dos, c.arguments);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
  }
  // After all the refusals D: holds only the original file, so none of them wrote a volume or a
  // list.
  EXPECT_EQ(TempDrives::Read(drives.D() / "BIG.001"), "the source itself");
  EXPECT_EQ(TempDrives::Tree(drives.D()), (std::set<std::string>{"BIG.001"}));
}

// Links planted under the names VORN writes are replaced, never written
// through; a result that would leave the drive is refused. The sentinel
// beside the drives and the file a link points at stay as they were.
TEST(Vorn, WritesNothingThroughLinksOfTheNamesItWrites) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // D: name -> target
    std::vector<std::string_view> join;
    int status;
  };
  // Targets starting with @ point into the outside directory beside the drives, and the others are
  // relative targets on D:. In the status-0 cases the link must be replaced by a real file. A
  // joined name linked off the drive, or dangling toward a file that would be created outside,
  // must be refused.
  const Case cases[] = {
      {"a volume name linked to a file on the drive", {{"BIG.001", "KEEP.TXT"}}, {}, 0},
      {"the list linked to a file on the drive", {{"BIG.VRN", "KEEP.TXT"}}, {}, 0},
      {"the old partial name linked off the drive",
       {{".OUT.DBF.vorn", "@/secret.txt"}},
       {"LJOIN", "D:\\BIG.VRN", "D:\\OUT.DBF"},
       0},
      {"the joined name linked to a file on the drive",
       {{"OUT.DBF", "KEEP.TXT"}},
       {"LJOIN", "D:\\BIG.VRN", "D:\\OUT.DBF"},
       0},
      {"the joined name linked off the drive",
       {{"OUT.DBF", "@/secret.txt"}},
       {"LJOIN", "D:\\BIG.VRN", "D:\\OUT.DBF"},
       1},
      {"the joined name dangling off the drive",
       {{"BIG.DBF", "@/made.txt"}},
       {"LJOIN", "D:\\BIG.VRN", "D:\\"},
       1},
  };
  // Every case splits the same 40,000 bytes.
  const std::string original = RandomBytes(40'000, 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrives drives;
    const fs::path outside = drives.base / "outside";
    TempDrives::Write(outside / "secret.txt", "secret");
    TempDrives::Write(drives.C() / "BIG.DBF", original);
    TempDrives::Write(drives.D() / "KEEP.TXT", "keep");
    dos::Dos dos(drives.map);
    // Volumes first when the join is the point, so that only the join meets the links.
    if (!c.join.empty()) {
      // /S:16384 splits the 40,000 bytes into 16,384, 16,384 and 7,232, which gives the names that
      // the link cases use.
      ASSERT_EQ(Vorn(dos, {"LCOPY", "C:\\BIG.DBF", "D:\\", "/S:16384"}).status, 0);
    }
    for (const auto& [name, target] : c.links) {
      // The @ is replaced by the outside path, giving outside + "/secret.txt". Removing first lets
      // the link take the place of a volume or list already at that name.
      const std::string to = target.starts_with('@') ? outside.string() + target.substr(1) : target;
      fs::remove(drives.D() / name);
      fs::create_symlink(to, drives.D() / name);
    }
    // With no join arguments, the split itself is the step that meets the links.
    const Result result = c.join.empty() ? Vorn(dos, {"LCOPY", "C:\\BIG.DBF", "D:\\", "/S:16384"})
                                         : Vorn(dos, c.join);
    EXPECT_EQ(result.status, c.status) << result.errors;
    if (c.status == 0 && !c.join.empty()) {
      EXPECT_FALSE(fs::is_symlink(drives.D() / "OUT.DBF"));
      EXPECT_TRUE(TempDrives::Read(drives.D() / "OUT.DBF") == original);
    }
    if (c.status == 0 && c.join.empty()) {
      for (const char* name : {"BIG.001", "BIG.002", "BIG.003", "BIG.VRN"})
        EXPECT_FALSE(fs::is_symlink(drives.D() / name)) << name;
      ASSERT_EQ(Vorn(dos, {"LJOIN", "D:\\BIG.001", "D:\\JOINED.DBF"}).status, 0);
      EXPECT_TRUE(TempDrives::Read(drives.D() / "JOINED.DBF") == original);
    }
    // Compared as a whole: a file written through a link holds binary data.
    EXPECT_TRUE(TempDrives::Read(drives.D() / "KEEP.TXT") == "keep");
    // Nothing new may appear outside, since a write through a link would create or change a file
    // there.
    EXPECT_EQ(TempDrives::Tree(outside), std::set<std::string>{"secret.txt"});
    EXPECT_TRUE(TempDrives::Read(outside / "secret.txt") == "secret");
    // Any name on D: that starts with a dot and holds a dash counts as a leftover temporary file
    // and fails the test.
    for (const std::string& name : TempDrives::Tree(drives.D()))
      EXPECT_FALSE(name.find("-") != std::string::npos && name.starts_with(".")) << name;
  }
}

TEST(Vorn, AFileOfA250ByteNameSplitsAndJoinsBack) {
  TempDrives drives;
  // 246 n's plus .dbf make a 250-character name, well beyond DOS 8.3.
  const std::string name = std::string(246, 'n') + ".dbf";
  const std::string original = RandomBytes(5000, 3);
  TempDrives::Write(drives.C() / name, original);
  dos::Dos dos(drives.map);
  const std::vector<dos::FindEntry> found = dos.Find("C:\\*.*", 0);
  ASSERT_EQ(found.size(), 1u);
  const std::string source = "C:\\" + found[0].name;
  ASSERT_EQ(Vorn(dos, {"LCOPY", source, "D:\\", "/S:2048"}).status, 0);
  // Removing the source first makes the join create the file again, instead of finding the old one
  // in place.
  fs::remove(drives.C() / name);
  const Result join = Vorn(dos, {"LJOIN", "D:\\" + found[0].Base() + ".VRN", "C:\\"});
  ASSERT_EQ(join.status, 0) << join.errors;
  EXPECT_TRUE(TempDrives::Read(drives.C() / name) == original);
}

TEST(VornVolumeSet, OptionsAndTheVolumeList) {
  // /F: takes a disk size in kilobytes from a fixed set, and /S: takes a byte count of at least
  // 1024; the switch letter may be either case. A size off the list, a count under 1024, a missing
  // value, an unknown letter, a missing slash or a suffix all give nullopt.
  EXPECT_EQ(VolumeSizeOption("/F:1440"), kFloppyBytes);
  EXPECT_EQ(VolumeSizeOption("/f:720"), 730'112u);
  EXPECT_EQ(VolumeSizeOption("/F:1200"), 1'213'952u);
  EXPECT_EQ(VolumeSizeOption("/S:1024"), 1024u);
  for (const char* bad : {"/S:1023", "/F:100", "/F:", "/X:1440", "F:1440", "/S:12k"})
    EXPECT_EQ(VolumeSizeOption(bad), std::nullopt) << bad;

  // The list is CR LF text with fixed keys in a fixed order and the CRC as eight uppercase hex
  // digits. Parsing ManifestText's own output must give back an equal Manifest.
  const Manifest m{"my data.tar", 3'000'000, kFloppyBytes, 3, 0xCFE580C6};
  EXPECT_EQ(ManifestText(m),
            "VORN LCOPY 1\r\nName my data.tar\r\nSize 3000000\r\nVolume 1457664\r\nCount 3\r\n"
            "CRC32 CFE580C6\r\n");
  EXPECT_EQ(ParseManifest(ManifestText(m)), m);
  // A count that disagrees with the size is rejected: 3,000,000 bytes at 1,457,664 per volume need
  // 3 volumes, not 2. A volume size of 0 is rejected as well.
  Manifest wrongCount = m;
  wrongCount.count = 2;
  EXPECT_THROW(ParseManifest(ManifestText(wrongCount)), Failure);
  EXPECT_THROW(
      ParseManifest("VORN LCOPY 1\r\nName x\r\nSize 1\r\nVolume 0\r\nCount 1\r\nCRC32 0\r\n"),
      Failure);
  EXPECT_EQ(Crc32(0, "123456789"), 0xCBF43926u);  // the check value of CRC-32
}

}  // namespace
}  // namespace quorv::vorn
