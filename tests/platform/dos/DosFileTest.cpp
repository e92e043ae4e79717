/*
 * Tests DosFile, the handle that Dos::Open returns, against real host files in the fixture's
 * temporary tree. It covers line and item reading, block reads and writes with seeking, opening
 * for output, append and replace, and the DOS error numbers for refused opens and misuse. Each
 * test writes host files through tree and opens them with DOS paths such as C:\NAME. Results are
 * checked through the handle, or by reading the host file back once the handle is closed or out of
 * scope. Errors are compared as numbers through ErrorOf, which gives 0 when nothing throws.
 */
#include "platform/dos/DosFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "DosFixture.h"

namespace quorv::dos {
namespace {

using testing::DosFixture;
using testing::ErrorOf;
using testing::ReadHostFile;

using DosFileTest = DosFixture;

// Writes the bytes exactly, in binary mode with no newline translation; the temporary stream
// flushes and closes at the end of the statement, so the file is complete before the next line
// runs.
void WriteHostFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// CR, LF and CR LF each end one line, and LF followed by CR counts as two ends. An empty file
// gives no lines, a file holding only CR LF gives one empty line, and a last line without an end
// still counts.
TEST_F(DosFileTest, LinesEndAtCrLfOrCrLf) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\n\r\ntwo", {"one", "", "two"}},
      {"one\n\rtwo", {"one", "", "two"}},  // LF then CR: two line ends
      {"mixed\r\nends\nhere\rlast", {"mixed", "ends", "here", "last"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    // The same host file is rewritten for each case and a new handle opened, so no buffered state
    // carries from one case to the next.
    tree.File("c/LINES.TXT", c.content);
    DosFile file = dos->Open("C:\\LINES.TXT", OpenMode::Input);
    std::vector<std::string> lines;
    while (!file.AtEnd()) lines.push_back(file.ReadLine());
    // PrintToString escapes the CR and LF bytes, so a failing case shows which content it was.
    EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.content);
    // Once AtEnd is true, another ReadLine must throw kInputPastEnd instead of returning an empty
    // line.
    EXPECT_EQ(ErrorOf([&] { file.ReadLine(); }), kInputPastEnd);
  }
}

// With 65535 bytes of x, the CR sits at offset 65535 and the LF at 65536, so a reader filling 64
// KiB at a time sees them in different fills; the pair must still end one line and give no extra
// empty line.
TEST_F(DosFileTest, CrLfSplitAcrossTheReadBuffer) {
  std::string content(64 * 1024 - 1, 'x');
  content += "\r\nnext\r\n";
  tree.File("c/BIG.TXT", content);
  DosFile file = dos->Open("C:\\BIG.TXT", OpenMode::Input);
  EXPECT_EQ(file.ReadLine().size(), 64u * 1024 - 1);
  EXPECT_EQ(file.ReadLine(), "next");
  EXPECT_TRUE(file.AtEnd());
}

// An item skips leading spaces, tabs, CRs and LFs, and ends at whitespace or a comma. Its text is
// returned as written and not converted, so "2.5E1" and "abc" come back unchanged.
TEST_F(DosFileTest, ItemsAsOptionFilesAreRead) {
  struct Case {
    const char* content;
    std::string item;
  };
  const Case cases[] = {
      {" 1 \r\n", "1"}, {"1", "1"},           {"  12,5\r\n", "12"}, {"\r\n\r\n  7", "7"},
      {"-3 4", "-3"},   {"2.5E1 x", "2.5E1"}, {"abc", "abc"},       {"\t9\t", "9"},
  };
  for (const Case& c : cases) {
    tree.File("c/OPT.DAT", c.content);
    DosFile file = dos->Open("C:\\OPT.DAT", OpenMode::Input);
    EXPECT_EQ(file.ReadItem(), c.item) << ::testing::PrintToString(c.content);
  }
  // Items continue across a comma and a line end in turn, and a read after the last one throws.
  tree.File("c/OPT.DAT", "1,2\r\n3\r\n");
  DosFile file = dos->Open("C:\\OPT.DAT", OpenMode::Input);
  EXPECT_EQ(file.ReadItem(), "1");
  EXPECT_EQ(file.ReadItem(), "2");
  EXPECT_EQ(file.ReadItem(), "3");
  EXPECT_EQ(ErrorOf([&] { file.ReadItem(); }), kInputPastEnd);
  // A file of only whitespace has no item at all, so the very first read is past the end.
  tree.File("c/EMPTY.DAT", "  \r\n");
  DosFile empty = dos->Open("C:\\EMPTY.DAT", OpenMode::Input);
  EXPECT_EQ(ErrorOf([&] { empty.ReadItem(); }), kInputPastEnd);
}

// ItemValue reads the leading number of a text. Leading spaces and a plus sign are allowed, D
// works like E as the exponent letter, and reading stops at the first character that does not fit
// ("7abc" gives 7). No digits give 0, and an exponent letter with no digits is ignored ("1E" gives
// 1).
TEST(ItemValue, AsValReadsIt) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"1", 1},     {" 12", 12},  {"-3", -3},  {"2.5", 2.5}, {".5", 0.5},
                        {"1E2", 100}, {"1D2", 100}, {"7abc", 7}, {"abc", 0},   {"", 0},
                        {"+4", 4},    {"1E", 1},    {"-", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ItemValue(c.text), c.value) << c.text;
}

// A block read near the end returns only what is left, and an empty string past the end.
TEST_F(DosFileTest, BlockReadsGiveFewerBytesAtTheEnd) {
  tree.File("c/DATA.BIN", "0123456789");
  DosFile file = dos->Open("C:\\DATA.BIN", OpenMode::Binary);
  EXPECT_EQ(file.Length(), 10u);
  EXPECT_EQ(file.ReadBlock(4), "0123");
  EXPECT_EQ(file.ReadBlock(4), "4567");
  EXPECT_EQ(file.ReadBlock(4), "89");
  EXPECT_EQ(file.ReadBlock(4), "");
  EXPECT_TRUE(file.AtEnd());
  // Trace: after Seek(2), ReadBlock(3) gives "234" and leaves the position at 5. Write("xy")
  // overwrites bytes 5 and 6 in place, and the next read resumes at 7 with "789".
  file.Seek(2);
  EXPECT_EQ(file.ReadBlock(3), "234");
  EXPECT_EQ(file.Position(), 5u);
  file.Write("xy");
  EXPECT_EQ(file.ReadBlock(10), "789");
  file.Close();
  EXPECT_EQ(ReadHostFile(C("DATA.BIN")), "01234xy789");
}

// The body is over 300 KiB of "0,1,2,...", far more than one buffer. ReadLine has already buffered
// the start of the body, so ReadBlock must hand back those buffered bytes first and then the rest,
// in order and whole.
TEST_F(DosFileTest, ALargeBlockComesWholeAfterWhatWasBuffered) {
  std::string body;
  for (int i = 0; body.size() < 300 * 1024; ++i) body += std::to_string(i) + ",";
  tree.File("c/BIG.DAT", "first line\r\n" + body);
  DosFile file = dos->Open("C:\\BIG.DAT", OpenMode::Input);
  EXPECT_EQ(file.ReadLine(), "first line");  // the rest of a buffer's worth waits
  // Asking for 100 bytes more than remain returns just the remainder.
  EXPECT_EQ(file.ReadBlock(body.size() + 100), body);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.ReadBlock(200 * 1024), "");

  // What a file opened for both was given is written before the block is read.
  DosFile both = dos->Open("C:\\BIG.DAT", OpenMode::Binary);
  // "FIRST" overwrites the five bytes of "first". Reading from offset 5 then asks for exactly the
  // 7 bytes of " line\r\n" plus the body, so the position ends at 5 + 7 + body.size().
  both.Write("FIRST");
  EXPECT_EQ(both.ReadBlock(body.size() + 7), " line\r\n" + body);
  EXPECT_EQ(both.Position(), body.size() + 12);
  both.Close();
  EXPECT_EQ(ReadHostFile(C("BIG.DAT")), "FIRST line\r\n" + body);
}

TEST_F(DosFileTest, OutputAppendAndLineEnds) {
  {
    // Output creates the file under the name exactly as typed; WriteLine adds CR LF and Write adds
    // nothing.
    DosFile file = dos->Open("C:\\new.txt", OpenMode::Output);
    file.WriteLine(" 1 ");
    file.Write("a");
    file.Close();
  }
  EXPECT_EQ(ReadHostFile(C("new.txt")), " 1 \r\na");  // created with the name as typed
  {
    // A differently cased DOS name reaches the same host file, and Append continues directly after
    // "a"; the handle closes at the end of the block.
    DosFile file = dos->Open("C:\\NEW.TXT", OpenMode::Append);
    file.WriteLine("b");
  }
  EXPECT_EQ(ReadHostFile(C("new.txt")), " 1 \r\nab\r\n");
  { DosFile file = dos->Open("C:\\NEW.TXT", OpenMode::Output); }
  EXPECT_EQ(ReadHostFile(C("new.txt")), "");
  // No second file spelled in capitals is created beside the existing one.
  EXPECT_FALSE(std::filesystem::exists(C("NEW.TXT")));
}

// A replaced file must be what emptying it would have left: the same name,
// contents, permissions, links and stored bits. Each case is set up twice,
// emptied in one directory and replaced in the other.
TEST_F(DosFileTest, ReplacingLeavesWhatEmptyingLeaves) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& dir, const std::string& dosDir)> setUp;
    // true for the plain file, which gets a new inode; false for the cases whose link, second name
    // or stored bits would be lost by a new file.
    bool newFile;  // replaced by a new file (otherwise emptied in place)
  };
  const Case cases[] = {
      {"plain file, mode 640",
       [](const std::filesystem::path& dir, const std::string&) {
         // Mode 0640 is set after writing, so the check on mode compares a value the default umask
         // would not give.
         WriteHostFile(dir / "F.TXT", "old contents");
         chmod((dir / "F.TXT").c_str(), 0640);
       },
       true},
      {"link to a file",
       [](const std::filesystem::path& dir, const std::string&) {
         WriteHostFile(dir / "T.TXT", "old contents");
         std::filesystem::create_symlink("T.TXT", dir / "F.TXT");
       },
       false},
      {"file with a second name",
       [](const std::filesystem::path& dir, const std::string&) {
         WriteHostFile(dir / "F.TXT", "old contents");
         std::filesystem::create_hard_link(dir / "F.TXT", dir / "H.TXT");
       },
       false},
      {"file with stored bits",
       [this](const std::filesystem::path& dir, const std::string& dosDir) {
         WriteHostFile(dir / "F.TXT", "old contents");
         // The hidden bit is stored through Dos, so both runs start with the same stored
         // attributes.
         dos->SetAttributes(dosDir + "\\F.TXT", kAttrHidden);
       },
       false},
  };
  for (const Case& c : cases) {
    // A snapshot of F.TXT and its neighbours after "new" is written, compared field by field
    // between the emptied and the replaced run.
    struct Outcome {
      std::string contents;
      std::string others;  // the link's target, the second name
      std::uint8_t attributes = 0;
      mode_t mode = 0;
      nlink_t links = 0;
      bool isLink = false;
      bool newFile = false;
      bool leftover = false;
    };
    // Builds the case afresh in C:\OUT or C:\REP and writes "new" through the given mode, so both
    // runs start from identical setups.
    auto run = [&](const char* name, OpenMode mode) {
      // Clears whatever an earlier case left under the same name.
      std::filesystem::remove_all(C(name));
      const std::filesystem::path dir = tree.Dir(std::string("c/") + name);
      const std::string dosDir = std::string("C:\\") + name;
      c.setUp(dir, dosDir);
      struct stat before {};
      // The inode before the write lets newFile tell a replacement apart from emptying in place.
      stat((dir / "F.TXT").c_str(), &before);
      {
        DosFile file = dos->Open(dosDir + "\\F.TXT", mode);
        // The handle is closed at the end of this block, before anything is inspected.
        file.Write("new");
      }
      Outcome o;
      struct stat after {};
      stat((dir / "F.TXT").c_str(), &after);
      o.contents = ReadHostFile(dir / "F.TXT");
      // Concatenates whichever of the symlink target and the second hard-link name exist. For the
      // link cases these must show "new" when the write went through the link and not around it.
      for (const char* other : {"T.TXT", "H.TXT"})
        if (std::filesystem::exists(dir / other)) o.others += ReadHostFile(dir / other);
      o.attributes = dos->Attributes(dosDir + "\\F.TXT");
      o.mode = after.st_mode;
      o.links = after.st_nlink;
      o.isLink = std::filesystem::is_symlink(dir / "F.TXT");
      o.newFile = after.st_ino != before.st_ino;
      // Any entry named with the ".quorv-out-" prefix that is still present counts as a temporary
      // left behind by Replace.
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        o.leftover = o.leftover || entry.path().filename().string().starts_with(".quorv-out-");
      return o;
    };
    const Outcome emptied = run("OUT", OpenMode::Output);
    const Outcome replaced = run("REP", OpenMode::Replace);
    EXPECT_EQ(replaced.contents, "new") << c.what;
    EXPECT_EQ(replaced.contents, emptied.contents) << c.what;
    EXPECT_EQ(replaced.others, emptied.others) << c.what;
    EXPECT_EQ(replaced.attributes, emptied.attributes) << c.what;
    EXPECT_EQ(replaced.mode, emptied.mode) << c.what;
    EXPECT_EQ(replaced.links, emptied.links) << c.what;
    EXPECT_EQ(replaced.isLink, emptied.isLink) << c.what;
    EXPECT_FALSE(replaced.leftover) << c.what;
    EXPECT_EQ(replaced.newFile, c.newFile) << c.what;
  }
  // A read-only file is refused as when it is emptied, and keeps its contents.
  tree.File("c/ro.txt", "keep");
  chmod(C("ro.txt").c_str(), 0444);
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\RO.TXT", OpenMode::Replace); }), kPathFileAccess);
  EXPECT_EQ(ReadHostFile(C("ro.txt")), "keep");
}

// Output and Append are refused at open, while Binary opens for reading. The refusal then comes at
// the first Write, and the file stays unchanged.
TEST_F(DosFileTest, ReadOnlyFiles) {
  tree.File("c/ro.txt", "keep");
  chmod(C("ro.txt").c_str(), 0444);
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\RO.TXT", OpenMode::Output); }), kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { dos->Open("C:\\RO.TXT", OpenMode::Append); }), kPathFileAccess);
  DosFile binary = dos->Open("C:\\RO.TXT", OpenMode::Binary);
  EXPECT_EQ(binary.ReadBlock(4), "keep");
  EXPECT_EQ(ErrorOf([&] { binary.Write("x"); }), kPathFileAccess);
  binary.Close();
  EXPECT_EQ(ReadHostFile(C("ro.txt")), "keep");
}

TEST_F(DosFileTest, OpenFailures) {
  tree.Dir("c/sub");
  struct Case {
    const char* path;
    OpenMode mode;
    int error;
  };
  // Each case pairs a path and mode with the DOS error that Open must throw: a missing file, a
  // missing directory, a directory or root, names that break the 8.3 form, drives without a disk,
  // and an unmapped letter.
  const Case cases[] = {
      {"C:\\NOPE.TXT", OpenMode::Input, kFileNotFound},
      {"C:\\NODIR\\X.TXT", OpenMode::Output, kPathNotFound},
      {"C:\\SUB", OpenMode::Input, kPathFileAccess},
      {"C:\\", OpenMode::Output, kPathFileAccess},
      {"C:\\BAD NAME.TXT", OpenMode::Output, kBadFileName},
      {"C:\\TOOLONGNAME.TXT", OpenMode::Output, kBadFileName},
      {"A:\\X.TXT", OpenMode::Input, kDiskNotReady},
      {"B:\\X.TXT", OpenMode::Input, kDiskNotReady},
      {"E:\\X.TXT", OpenMode::Output, kDiskNotReady},
      {"F:\\X.TXT", OpenMode::Input, kDeviceUnavailable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { dos->Open(c.path, c.mode); }), c.error) << c.path;
  }
  // Exists is false for a missing name and also for a directory.
  EXPECT_FALSE(dos->Exists("C:\\NOPE.TXT"));
  EXPECT_FALSE(dos->Exists("C:\\SUB"));
  // Created without contents; the lowercase host name is still found through the uppercase DOS
  // name.
  tree.File("c/zr.exe");
  EXPECT_TRUE(dos->Exists("C:\\ZR.EXE"));
}

// Writing to a handle opened for input, reading from one opened for output, and any use after
// Close all give kBadFileNumber.
TEST_F(DosFileTest, WrongModeAndClosedFile) {
  tree.File("c/A.TXT", "a");
  DosFile input = dos->Open("C:\\A.TXT", OpenMode::Input);
  EXPECT_EQ(ErrorOf([&] { input.WriteLine("x"); }), kBadFileNumber);
  input.Close();
  EXPECT_EQ(ErrorOf([&] { input.ReadLine(); }), kBadFileNumber);
  DosFile output = dos->Open("C:\\B.TXT", OpenMode::Output);
  EXPECT_EQ(ErrorOf([&] { output.ReadLine(); }), kBadFileNumber);
}

}  // namespace
}  // namespace quorv::dos
