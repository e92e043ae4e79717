// The virtual DOS over a hostile host tree: every entry listed under a name
// that can be typed back and reaches that entry, operations that touch one
// entry only, clear errors instead of hangs, and nothing read or written
// outside the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/dos/ShortNames.h"
#include "tests/platform/dos/DosFixture.h"
#include "tests/platform/dos/HostileTree.h"

namespace quorv::dos::testing {
namespace {

namespace fs = std::filesystem;
namespace hostile = quorv::testing::hostile;

constexpr std::uint16_t kEverything = kAttrHidden | kAttrSystem | kAttrDirectory;

class HostileNamesTest : public ::testing::Test {
 protected:
  HostileNamesTest() {
    hostile::BuildTree(tree.root() / "c");
    sentinel = hostile::Snapshot(tree.root() / "outside");
    DriveMap map;
    map.Root('C') = tree.root() / "c";
    map.installDir = tree.Dir("install");
    dos = std::make_unique<Dos>(map);
  }
  // Whatever a test did, the sentinel beside the drive is as it was.
  void TearDown() override { EXPECT_EQ(hostile::Snapshot(tree.root() / "outside"), sentinel); }

  fs::path C(std::string_view relative) const { return tree.root() / "c" / relative; }
  std::set<std::string> HostSet(std::string_view relative) const {
    const std::vector<std::string> names = hostile::HostNames(C(relative));
    return {names.begin(), names.end()};
  }
  // The entries of a directory other than "." and "..".
  std::vector<FindEntry> Entries(const std::string& dir, std::uint16_t mask = kEverything) const {
    std::vector<FindEntry> entries = dos->Find(dir + "\\*.*", mask);
    std::erase_if(entries, [](const FindEntry& e) { return e.name == "." || e.name == ".."; });
    return entries;
  }

  TempTree tree;
  std::map<std::string, std::string> sentinel;
  std::unique_ptr<Dos> dos;
};

TEST_F(HostileNamesTest, EveryEntryIsListedOnceUnderANameThatLeadsBackToIt) {
  const std::vector<hostile::Link> links = hostile::Links();
  for (const std::string lower : {"names", "links", "pipe"}) {
    const std::string dir = "C:\\" + ToUpperAscii(lower);
    SCOPED_TRACE(dir);
    const std::vector<FindEntry> entries = Entries(dir);
    std::set<std::string> dosNames;
    std::set<std::string> hostNames;
    for (const FindEntry& entry : entries) {
      SCOPED_TRACE(entry.name);
      EXPECT_TRUE(IsValidShortName(entry.name));
      EXPECT_EQ(entry.name, ToUpperAscii(entry.name));
      dosNames.insert(entry.name);
      hostNames.insert(entry.hostName);
      const std::string typed = dir + "\\" + entry.name;
      const bool leaves = std::any_of(links.begin(), links.end(), [&](const hostile::Link& link) {
        return lower == "links" && link.name == entry.hostName && !link.staysOnDrive;
      });
      if (leaves) {
        EXPECT_EQ(ErrorOf([&] { dos->Resolve(typed); }), kPathFileAccess);
        continue;
      }
      const ResolvedPath resolved = dos->Resolve(typed);
      EXPECT_EQ(resolved.host, C(lower) / entry.hostName);
      EXPECT_EQ(resolved.dosPath, typed);
      // The lower-case form of the name reaches the same entry.
      std::string typedLower = entry.name;
      std::transform(typedLower.begin(), typedLower.end(), typedLower.begin(), ::tolower);
      EXPECT_EQ(dos->Resolve(dir + "\\" + typedLower).host, resolved.host);
    }
    EXPECT_EQ(dosNames.size(), entries.size());
    EXPECT_EQ(hostNames, HostSet(lower));
  }
}

TEST_F(HostileNamesTest, OpeningAnyEntryEndsInDataOrAClearError) {
  struct Case {
    std::string path;
    OpenMode mode;
    int error;  // 0: opens
  };
  const std::vector<Case> cases = {
      {"C:\\PIPE\\FIFO", OpenMode::Input, kDeviceUnavailable},
      {"C:\\PIPE\\FIFO", OpenMode::Output, kDeviceUnavailable},
      {"C:\\PIPE\\FIFO", OpenMode::Append, kDeviceUnavailable},
      {"C:\\PIPE\\FIFO", OpenMode::Binary, kDeviceUnavailable},
      {"C:\\LINKS\\OUTFILE", OpenMode::Input, kPathFileAccess},
      {"C:\\LINKS\\OUTFILE", OpenMode::Output, kPathFileAccess},
      {"C:\\LINKS\\OUTFILE", OpenMode::Append, kPathFileAccess},
      {"C:\\LINKS\\OUTFILE", OpenMode::Binary, kPathFileAccess},
      {"C:\\LINKS\\DANGLING", OpenMode::Output, kPathFileAccess},
      {"C:\\LINKS\\DANGLING", OpenMode::Binary, kPathFileAccess},
      {"C:\\LINKS\\OUT\\SECRET.TXT", OpenMode::Input, kPathFileAccess},
      {"C:\\LINKS\\OUT\\NEW.TXT", OpenMode::Output, kPathFileAccess},
      {"C:\\LINKS\\ABS\\SUB\\INNER.TXT", OpenMode::Append, kPathFileAccess},
      {"C:\\LINKS\\UPUP\\OUTSIDE\\SECRET.TXT", OpenMode::Input, kPathFileAccess},
      {"C:\\LINKS\\ROOT\\ETC\\PASSWD", OpenMode::Input, kPathFileAccess},
      {"C:\\LINKS\\LOOPA", OpenMode::Input, kPathFileAccess},
      {"C:\\LINKS\\LOOPB\\X.TXT", OpenMode::Output, kPathFileAccess},
      {"C:\\LINKS\\SELF", OpenMode::Append, kPathFileAccess},
      {"C:\\LINKS\\INFILE", OpenMode::Input, 0},
      {"C:\\LINKS\\INSIDE\\A.TXT", OpenMode::Input, 0},
      {"C:\\LINKS\\UP\\LINKS\\UP\\NAMES\\A.TXT", OpenMode::Input, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " mode " + std::to_string(static_cast<int>(c.mode)));
    EXPECT_EQ(ErrorOf([&] { dos->Open(c.path, c.mode).Close(); }), c.error);
  }
  EXPECT_EQ(dos->Open("C:\\LINKS\\INFILE", OpenMode::Input).ReadLine(),
            hostile::ContentOf("a.txt"));
  for (const FindEntry& entry : Entries("C:\\NAMES", 0)) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(dos->Open("C:\\NAMES\\" + entry.name, OpenMode::Input).ReadBlock(4096),
              hostile::ContentOf(entry.hostName));
  }
}

TEST_F(HostileNamesTest, LinksOffTheDriveAndLoopsRefuseEveryOperation) {
  using Action = std::function<void()>;
  const struct {
    const char* what;
    Action action;
    int error;
  } cases[] = {
      {"find through a link out", [&] { dos->Find("C:\\LINKS\\OUT\\*.*", kEverything); },
       kPathFileAccess},
      {"find through the host root", [&] { dos->Find("C:\\LINKS\\ROOT\\*.*", 0); },
       kPathFileAccess},
      {"find through a loop", [&] { dos->Find("C:\\LINKS\\LOOPA\\*.*", 0); }, kPathFileAccess},
      {"change into a link out", [&] { dos->ChangeDirectory("C:\\LINKS\\UPUP"); }, kPathFileAccess},
      {"make a directory through it", [&] { dos->MakeDirectory("C:\\LINKS\\ABS\\NEW"); },
       kPathFileAccess},
      {"make a directory over a dangling link", [&] { dos->MakeDirectory("C:\\LINKS\\DANGLING"); },
       kPathFileAccess},
      {"remove the link out as a directory", [&] { dos->RemoveDirectory("C:\\LINKS\\OUT"); },
       kPathFileAccess},
      {"remove a directory behind it", [&] { dos->RemoveDirectory("C:\\LINKS\\OUT\\SUB"); },
       kPathFileAccess},
      {"rename a file behind it",
       [&] { dos->Rename("C:\\LINKS\\OUT\\SECRET.TXT", "C:\\STOLEN.TXT"); }, kPathFileAccess},
      {"rename a file into it", [&] { dos->Rename("C:\\NAMES\\A.TXT", "C:\\LINKS\\OUT\\A.TXT"); },
       kPathFileAccess},
      {"rename onto a dangling link",
       [&] { dos->Rename("C:\\NAMES\\A.TXT", "C:\\LINKS\\DANGLING"); }, kPathFileAccess},
      {"erase behind it", [&] { dos->Delete("C:\\LINKS\\OUT\\*.*"); }, kPathFileAccess},
      {"attributes through it", [&] { dos->SetAttributes("C:\\LINKS\\OUTFILE", kAttrReadOnly); },
       kPathFileAccess},
      {"hidden bit through it",
       [&] { dos->SetAttributes("C:\\LINKS\\OUT\\SECRET.TXT", kAttrHidden); }, kPathFileAccess},
      {"copy target through it", [&] { dos->TargetInDirectory("C:\\LINKS\\OUT", "x.txt"); },
       kPathFileAccess},
      {"copy target on a dangling link", [&] { dos->TargetInDirectory("C:\\LINKS", "dangling"); },
       kPathFileAccess},
      {"copy target on a loop", [&] { dos->TargetInDirectory("C:\\LINKS", "loopa"); },
       kPathFileAccess},
      {"a link to its own parent, round and round past the longest path",
       [&] {
         std::string path = "C:\\LINKS";
         while (path.size() <= kMaxPathLength) path += "\\UP\\LINKS";
         dos->Resolve(path);
       },
       kBadFileName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.action), c.error);
  }
  EXPECT_FALSE(fs::exists(tree.root() / "outside" / "created.txt"));
  // Erasing a link removes the link alone.
  EXPECT_EQ(dos->Delete("C:\\LINKS\\OUTFILE"), 1);
  EXPECT_EQ(dos->Delete("C:\\LINKS\\LOOP?"), 2);
  EXPECT_FALSE(fs::is_symlink(C("links/outfile")));
  EXPECT_EQ(HostSet("links").count("loopa") + HostSet("links").count("loopb"), 0u);
}

// Erase and rename, one entry at a time by the name the listing gives: each
// changes exactly that host entry and leaves every other byte for byte.
TEST_F(HostileNamesTest, EraseAndRenameTouchOnlyTheNamedEntry) {
  // Every odd name and every fourth name of single bytes, for both operations.
  std::vector<std::string> chosen = hostile::OddNames();
  const std::vector<std::string> bytes = hostile::ByteNames();
  for (std::size_t i = 0; i < bytes.size(); i += 4) chosen.push_back(bytes[i]);
  const std::size_t half = chosen.size() / 2;
  int renamed = 0;
  auto expected = hostile::Snapshot(C("names"));
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const bool erase = i < half;
    const std::string& host = chosen[i];
    const std::vector<FindEntry> files = Entries("C:\\NAMES", kAttrHidden | kAttrSystem);
    const auto entry = std::find_if(files.begin(), files.end(),
                                    [&](const FindEntry& e) { return e.hostName == host; });
    ASSERT_NE(entry, files.end());
    SCOPED_TRACE(entry->name + (erase ? " erased" : " renamed"));
    const std::string path = "C:\\NAMES\\" + entry->name;
    if (!erase) {
      const std::string newName = "R~" + std::to_string(++renamed);
      dos->Rename(path, "C:\\NAMES\\" + newName);
      expected[newName] = expected.at(host);
    } else {
      // Hidden ones too: a name without wildcards is erased, as COPY copies it.
      EXPECT_EQ(dos->Delete(path), 1);
    }
    expected.erase(host);
    // Names after each step, every byte at the end.
    std::set<std::string> names;
    for (const auto& [name, what] : expected) names.insert(name);
    ASSERT_EQ(HostSet("names"), names);
  }
  EXPECT_EQ(hostile::Changes(expected, hostile::Snapshot(C("names"))), std::set<std::string>{});
}

TEST_F(HostileNamesTest, CaseTwinsKeepApartThroughRenameCopyTargetAndErase) {
  const std::vector<FindEntry> entries = Entries("C:\\NAMES", 0);
  auto dosNameOf = [&](const std::string& host) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const FindEntry& e) { return e.hostName == host; });
    return found == entries.end() ? std::string() : found->name;
  };
  // The upper-case twin keeps the plain name; the others get aliases of their own.
  EXPECT_EQ(dosNameOf("A.TXT"), "A.TXT");
  EXPECT_NE(dosNameOf("a.txt"), dosNameOf("A.txt"));
  EXPECT_EQ(dosNameOf("MAKEFILE"), "MAKEFILE");
  EXPECT_NE(dosNameOf("Makefile"), dosNameOf("makefile"));
  // An alias that looks typed by hand stays apart from the host names it resembles.
  EXPECT_EQ(dosNameOf("X~1.TXT"), "X~1.TXT");
  EXPECT_NE(dosNameOf("x~1.txt"), "X~1.TXT");

  // A new name that equals a twin's name, case aside, is taken.
  EXPECT_EQ(ErrorOf([&] { dos->Rename("C:\\NAMES\\" + dosNameOf("a.txt"), "C:\\NAMES\\a.TxT"); }),
            kFileAlreadyExists);
  EXPECT_EQ(ErrorOf([&] { dos->MakeDirectory("C:\\NAMES\\makefile"); }), kPathFileAccess);
  // A copy that keeps a host name replaces the entry of that very name.
  EXPECT_EQ(dos->TargetInDirectory("C:\\NAMES", "a.txt"), C("names/a.txt"));
  EXPECT_EQ(dos->TargetInDirectory("C:\\NAMES", "A.txt"), C("names/A.txt"));
  EXPECT_EQ(dos->TargetInDirectory("C:\\NAMES", "A.TXT"), C("names/A.TXT"));
  // Into a directory that holds only "A.TXT": a copy that goes by the name
  // A.TXT replaces it, the copy of an aliased twin lands beside it.
  tree.File("c/one/A.TXT", "upper");
  EXPECT_EQ(dos->TargetInDirectory("C:\\ONE", "a.txt"), C("one/A.TXT"));
  EXPECT_EQ(dos->TargetInDirectory("C:\\ONE", "a.txt", "A.TXT"), C("one/A.TXT"));
  EXPECT_EQ(dos->TargetInDirectory("C:\\ONE", "a.txt", dosNameOf("a.txt")), C("one/a.txt"));
}

TEST_F(HostileNamesTest, PathsTooDeepForDosOrTheHostFailClearly) {
  std::string path = "C:\\DEEP";
  // Room left for the next level's name and "\\*.*".
  for (int level = 0; level < 40 && path.size() + 11 <= kMaxPathLength; ++level)
    path += "\\LEVEL" + std::to_string(level % 10);
  // The deepest directory a DOS path reaches lists; one more level cannot be said.
  EXPECT_TRUE(Entries(path).size() == 1u && Entries(path)[0].IsDirectory());
  const std::string deeper = path + "\\LEVEL0\\LEVEL1";
  ASSERT_GT(deeper.size(), kMaxPathLength);
  const struct {
    const char* what;
    std::function<void()> action;
  } tooDeep[] = {
      {"resolve", [&] { dos->Resolve(deeper); }},
      {"find", [&] { dos->Find(deeper + "\\*.*", kEverything); }},
      {"open", [&] { dos->Open(deeper + "\\X", OpenMode::Output); }},
      {"mkdir", [&] { dos->MakeDirectory(deeper + "\\X"); }},
      {"chdir", [&] { dos->ChangeDirectory(deeper); }},
      {"rename", [&] { dos->Rename("C:\\NAMES\\A.TXT", deeper + "\\A.TXT"); }},
  };
  for (const auto& c : tooDeep) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.action), kBadFileName);
  }

  // Names of 255 bytes pile up past the host's longest path long before a
  // DOS path runs out: that level fails as a bad name, the ones above work.
  const int levels = hostile::BuildOverlongChain(C("deep"), 24);
  struct Cleanup {
    fs::path dir;
    int levels;
    ~Cleanup() { hostile::RemoveOverlongChain(dir, levels); }
  } cleanup{C("deep"), levels};
  ASSERT_EQ(levels, 24);
  std::string chain = "C:\\DEEP";
  int failedAt = 0;
  for (int level = 1; level <= levels && failedAt == 0; ++level) {
    const std::vector<FindEntry> here = Entries(chain, kAttrDirectory);
    const auto next = std::find_if(here.begin(), here.end(),
                                   [](const FindEntry& e) { return e.hostName.size() == 255; });
    ASSERT_NE(next, here.end());
    chain += "\\" + next->name;
    try {
      Entries(chain);
    } catch (const DosError& error) {
      EXPECT_EQ(error.number, kBadFileName);
      failedAt = level;
    }
  }
  EXPECT_GT(failedAt, 10);
  EXPECT_LE(chain.size(), kMaxPathLength);
}

// A read-only walk (the directory tree) remembers the directories it has
// reached and goes on from them: every path must come out as it does without
// the walk, in whatever order the walk meets the paths.
TEST_F(HostileNamesTest, AReadOnlyWalkFindsEveryPathAsWithoutIt) {
  // Directory case twins, an aliased and a dot directory, each over a
  // subdirectory of its own.
  for (const std::string twin : {"Sub", "SUB", "sub", "Long directory", ".dotdir"})
    tree.File("c/twins/" + twin + "/in/" + std::to_string(twin.size()) + ".txt", twin);
  // Every directory a DOS path reaches, through one link that stays on the
  // drive at most (LINKS\UP leads back to the root), breadth first.
  std::vector<std::string> dirs = {"C:"};
  std::vector<bool> linked = {false};
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    for (const FindEntry& entry : Entries(dirs[i], kEverything)) {
      const std::string path = dirs[i] + "\\" + entry.name;
      if (!entry.IsDirectory() || path.size() + 13 > kMaxPathLength) continue;
      if (entry.link && linked[i]) continue;
      dirs.push_back(path);
      linked.push_back(linked[i] || entry.link);
    }
  }
  ASSERT_GT(dirs.size(), 40u);
  // What a search of each directory and the lookup of each of its entries give.
  auto outcomes = [&](const std::vector<std::string>& order) {
    std::vector<std::string> seen;
    for (const std::string& dir : order) {
      std::string listing = dir + ":";
      std::vector<FindEntry> entries;
      const int error = ErrorOf([&] { entries = Entries(dir, kEverything); });
      for (const FindEntry& e : entries) {
        listing += " " + e.name + "=" + hostile::Shown(e.hostName) + "/" +
                   std::to_string(e.attributes) + (e.link ? "L" : "");
        ResolvedPath resolved;
        const int lookup = ErrorOf([&] { resolved = dos->Resolve(dir + "\\" + e.name); });
        listing += "(" + std::to_string(lookup) + " " + hostile::Shown(resolved.host.native()) +
                   " " + resolved.dosPath + (resolved.isLink ? " link" : "") +
                   (resolved.isDirectory ? " dir" : "") + ")";
      }
      seen.push_back(listing + " error " + std::to_string(error));
    }
    return seen;
  };
  const std::vector<std::string> plain = outcomes(dirs);
  {
    const ReadOnlyWalk walk(*dos);  // parents first: each search goes on from its parent
    EXPECT_EQ(outcomes(dirs), plain);
  }
  {
    const ReadOnlyWalk walk(*dos);  // deepest first: walks from the root fill what comes later
    std::vector<std::string> reversed(dirs.rbegin(), dirs.rend());
    std::vector<std::string> expected(plain.rbegin(), plain.rend());
    EXPECT_EQ(outcomes(reversed), expected);
  }
  // Patterns that are not plain directory searches, once the walk has reached
  // their parents: a file or a missing name as a directory, lower case, "."
  // and "..", a link off the drive, a file name, a trailing separator.
  const std::vector<std::string> odd = {"C:\\NAMES\\A.TXT\\*.*",
                                        "C:\\TWINS\\NOSUCH\\*.*",
                                        "C:\\LINKS\\UP\\names\\*.*",
                                        "C:\\LINKS\\UP\\.\\TWINS\\*.*",
                                        "C:\\LINKS\\UP\\NAMES\\..",
                                        "C:\\LINKS\\OUT\\SUB\\*.*",
                                        "C:\\LINKS\\UP\\NAMES\\*.TXT",
                                        "C:\\LINKS\\UP\\NAMES\\README",
                                        "C:\\DEEP\\LEVEL0\\LEVEL1\\",
                                        "C:\\LINKS\\INSIDE\\*.*",
                                        "C:\\LINKS\\UP\\LINKS\\INSIDE\\*.*"};
  auto searches = [&] {
    std::vector<std::string> seen;
    for (const std::string& pattern : odd) {
      std::string names;
      const int error = ErrorOf([&] {
        for (const FindEntry& e : dos->Find(pattern, kEverything)) names += " " + e.name;
      });
      seen.push_back(pattern + ":" + names + " error " + std::to_string(error));
    }
    return seen;
  };
  const std::vector<std::string> plainSearches = searches();
  {
    const ReadOnlyWalk walk(*dos);
    outcomes(dirs);
    EXPECT_EQ(searches(), plainSearches);
  }
  // A directory reached through a link stays one that nothing is erased in,
  // also when a walk goes on from the link.
  const ReadOnlyWalk walk(*dos);
  dos->Find("C:\\LINKS\\UP\\*.*", kEverything);
  EXPECT_EQ(ErrorOf([&] { dos->Delete("C:\\LINKS\\UP\\NAMES\\README"); }), kPathFileAccess);
  EXPECT_TRUE(fs::exists(C("names/readme")));
}

TEST_F(HostileNamesTest, AHundredThousandFilesListInAFewSeconds) {
  const int count = hostile::CrowdSize();
  hostile::BuildCrowd(C("crowd"), count);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<FindEntry> entries = Entries("C:\\CROWD");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(count));
  EXPECT_LT(seconds, 5.0);
  // The long names all got distinct aliases that lead back to their files.
  std::set<std::string> names;
  for (const FindEntry& e : entries) names.insert(e.name);
  EXPECT_EQ(names.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); i += entries.size() / 3) {
    SCOPED_TRACE(entries[i].name);
    EXPECT_EQ(dos->Resolve("C:\\CROWD\\" + entries[i].name).host, C("crowd") / entries[i].hostName);
  }
}

}  // namespace
}  // namespace quorv::dos::testing
