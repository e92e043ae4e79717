// The file manager over hostile entries in the root of C:: names of any byte,
// invalid UTF-8, case-only twins, a 255-byte name, links off the drive and in
// circles, a named pipe, a crowded directory and a drive that goes away.
// Listing, copy, erase, rename, tree and viewer behave, each operation touches
// its own entry only, and the sentinel beside the drive stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/dos/ShortNames.h"
#include "tests/platform/dos/HostileTree.h"
#include "tests/zentrel/FileOperationKit.h"
#include "tests/zentrel/StepRunner.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;
namespace hostile = quorv::testing::hostile;

constexpr std::uint8_t kF3 = 171;

const std::string kLongName(255, 'L');

// Plain files, then links and the pipe, in the root of C:.
const std::vector<std::string> kFiles = {"a.txt",   "A.TXT", "A.txt", "\xff\xfe", "caf\xe9.txt",
                                         kLongName, "*",     "\\",    "\n",       "-rf"};

// The hostile root of C: beside DST (the right pane) and QUORV.
struct HostileHarness : OpsHarness {
  HostileHarness() {
    const fs::path c = drives.c();
    outside = hostile::MakeSentinel(c.parent_path());
    for (const std::string& name : kFiles) hostile::WriteFile(c / name, hostile::ContentOf(name));
    fs::create_symlink(outside / "secret.txt", c / "outfile");
    fs::create_symlink(outside / "created.txt", c / "dangling");
    fs::create_symlink("loopb", c / "loopa");
    fs::create_symlink("loopa", c / "loopb");
    fs::create_symlink("a.txt", c / "insidefile");
    mkfifo((c / "fifo").c_str(), 0600);
    fs::create_directories(c / "sub");
    fs::create_symlink("..", c / "sub" / "up");
    sentinel = hostile::Snapshot(outside);
    before = hostile::Snapshot(c);
  }
  ~HostileHarness() { EXPECT_EQ(hostile::Snapshot(outside), sentinel); }

  // The DOS name of a host entry in the root of C:.
  std::string DosName(const std::string& host) const {
    for (const dos::FindEntry& e : dos.Find("C:\\*.*", 0x16))
      if (e.hostName == host) return e.name;
    return {};
  }
  // Index of a DOS name in the left pane, 0 when it is not there.
  int IndexOf(const std::string& dosName) const {
    for (int i = 1; i <= z.s.LeftCount; ++i) {
      const PaneEntry& entry = EntryAt(z.s, PaneSide::Left, i);
      if ((IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry)) == dosName) return i;
    }
    return 0;
  }

  fs::path outside;
  std::map<std::string, std::string> sentinel;
  std::map<std::string, std::string> before;
};

TEST(ZentrelHostile, EveryEntryIsListedUnderANameThatReachesIt) {
  HostileHarness h;
  h.Idle(6);
  h.Run();
  const std::vector<std::string> hosts = hostile::HostNames(h.drives.c());
  ASSERT_EQ(h.z.s.LeftCount, static_cast<int>(hosts.size()) + 1);  // and QUORV
  std::set<std::string> reached;
  for (int i = 1; i <= h.z.s.LeftCount; ++i) {
    const PaneEntry& entry = EntryAt(h.z.s, PaneSide::Left, i);
    const std::string name = IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry);
    SCOPED_TRACE(name);
    ASSERT_TRUE(dos::IsValidShortName(name));
    if (name == "QUORV") continue;
    try {
      reached.insert(h.dos.Resolve("C:\\" + name).host.filename().string());
    } catch (const DosError& error) {
      // Only links off the drive or in circles refuse to be followed.
      EXPECT_EQ(error.number, dos::kPathFileAccess);
      reached.insert(fs::path(h.dos.Find("C:\\" + name, 0)[0].hostName).string());
    }
  }
  EXPECT_EQ(reached, std::set<std::string>(hosts.begin(), hosts.end()));
}

enum class Operation { Copy, Erase, Rename, View };

// The bar on entry `index`, then the operation. Copy and erase open the file
// before their dialog, so an error there comes before any answer.
void Script(HostileHarness& h, int index, Operation operation, bool fails) {
  h.StartOn(index);
  switch (operation) {
    case Operation::Copy:
      h.Ext(scan::F2);
      if (!fails) h.Key('F');
      break;
    case Operation::Erase:
      h.Ext(scan::F5);
      if (!fails) h.Key('Y');
      break;
    case Operation::Rename:
      h.Key(static_cast<char>(kF3));
      h.backend.Type("NEW.TXT");
      h.Key('\r');
      break;
    case Operation::View:
      h.Ext(scan::AltF1).Key('T');
      break;
  }
  h.Idle(1);
}

TEST(ZentrelHostile, EachOperationTouchesItsOwnEntryOnly) {
  struct Case {
    std::string host;
    Operation operation;
    const char* error;  // the message of the error box, nullptr when it works
  };
  std::vector<Case> cases;
  for (const std::string& name : kFiles)
    for (Operation op : {Operation::Copy, Operation::Erase, Operation::Rename, Operation::View})
      cases.push_back({name, op, nullptr});
  // Links off the drive or in circles are not followed; the file manager opens
  // a file before it copies or erases it, so those refuse as well.
  for (const char* link : {"outfile", "dangling", "loopa"})
    for (Operation op : {Operation::Copy, Operation::Erase, Operation::Rename, Operation::View})
      cases.push_back({link, op, " Path/File access "});
  cases.push_back({"insidefile", Operation::Copy, nullptr});
  cases.push_back({"insidefile", Operation::View, nullptr});
  cases.push_back({"fifo", Operation::Copy, " Device unavailable "});
  cases.push_back({"fifo", Operation::Erase, " Device unavailable "});
  cases.push_back({"fifo", Operation::View, " Device unavailable "});
  cases.push_back({"fifo", Operation::Rename, nullptr});

  for (const Case& c : cases) {
    HostileHarness h;
    const std::string name = h.DosName(c.host);
    SCOPED_TRACE(name + " operation " + std::to_string(static_cast<int>(c.operation)));
    h.Idle(6);
    h.Run();
    const int index = h.IndexOf(name);
    ASSERT_GT(index, 0);

    HostileHarness run;
    Script(run, index, c.operation, c.error != nullptr);
    run.Run();
    const std::string content =
        c.host == "insidefile" ? hostile::ContentOf("a.txt") : hostile::ContentOf(c.host);
    std::set<std::string> changes;
    if (c.error) {
      EXPECT_TRUE(run.ShowsError(c.error)) << run.ScreenText();
    } else if (c.operation == Operation::Copy) {
      changes = {"+" + hostile::Shown("DST/" + c.host)};
      EXPECT_EQ(hostile::ReadFile(run.drives.c() / "DST" / c.host), content);
    } else if (c.operation == Operation::Erase) {
      changes = {"-" + hostile::Shown(c.host)};
    } else if (c.operation == Operation::Rename) {
      changes = {"-" + hostile::Shown(c.host), "+NEW.TXT"};
    } else {
      EXPECT_FALSE(run.Row(1).empty());
      EXPECT_TRUE(content.starts_with(run.Row(1))) << run.Row(1);
    }
    EXPECT_EQ(hostile::Changes(run.before, hostile::Snapshot(run.drives.c())), changes);
  }
}

// Links that lead back up (a directory link to its parent) and round in
// circles neither hang the tree nor add anything from off the drive.
TEST(ZentrelHostile, TheTreeEndsOverLoopsAndLinksOut) {
  HostileHarness h;
  fs::create_symlink(h.outside, h.drives.c() / "outdir");
  h.Idle(6).Key('\t').Idle(1);
  const auto started = std::chrono::steady_clock::now();
  h.Run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(h.z.s.TreeBuilt, 1);
  EXPECT_LE(h.z.s.TreeCount, 1001);
  EXPECT_LT(seconds, 30.0);
  bool upShown = false;
  for (int i = 2; i <= h.z.s.TreeCount; ++i) {
    const std::string& path = h.z.s.TreeList[static_cast<std::size_t>(i)];
    SCOPED_TRACE(path);
    // Every entry can be typed back; none passes a link out or a loop.
    EXPECT_TRUE(path.starts_with("SUB") || path.starts_with("QUORV") || path == "DST");
    EXPECT_EQ(path.find("OUTDIR"), std::string::npos);
    EXPECT_EQ(path.find("LOOP"), std::string::npos);
    // The link from SUB to its parent is shown, but not walked through.
    upShown = upShown || path == "SUB\\UP";
    EXPECT_FALSE(path.starts_with("SUB\\UP\\"));
  }
  EXPECT_TRUE(upShown);
  EXPECT_EQ(h.TextAt(5, 23, 4), "ROOT");
}

TEST(ZentrelHostile, ACrowdedDirectoryListsWithinThePanesLimits) {
  const int count = hostile::CrowdSize();
  OpsHarness h("CROWD");
  hostile::BuildCrowd(h.drives.c() / "CROWD", count);
  h.Idle(6).Ext(scan::Right).Ext(scan::End).Idle(1);
  const auto started = std::chrono::steady_clock::now();
  h.Run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("[ measure  ] start-up with a pane of %d files: %.2f s\n", count, seconds);
  EXPECT_EQ(h.z.s.RightCount, count + 1);  // and the parent entry
  // The array is sized from the listing's length, one slot per 46 bytes and 22 spare.
  const auto length = static_cast<double>(fs::file_size(h.drives.install() / "DIRFILE.DAT"));
  EXPECT_EQ(h.z.s.RightEntries.size(), static_cast<std::size_t>(std::lrint(length / 46) + 22));
  EXPECT_NE(h.Row(23).find("File(s) " + std::to_string(count + 1) + " "), std::string::npos)
      << h.Row(23);
  EXPECT_LT(seconds, 10.0);
}

// A drive root that goes away while a pane shows it (the bar on its file):
// every command that meets it reports the drive as not ready, and the pane
// falls back to its default directory; the program goes on.
TEST(ZentrelHostile, ADriveRootThatVanishesWhileShown) {
  const struct {
    const char* what;
    std::function<void(ZentrelHarness&)> keys;
  } cases[] = {
      {"relist", [](ZentrelHarness& h) { h.backend.Extended(scan::Up).Key('\r'); }},
      {"tree", [](ZentrelHarness& h) { h.backend.Key('\t'); }},
      {"erase", [](ZentrelHarness& h) { h.backend.Extended(scan::F5).Key('Y'); }},
      {"copy", [](ZentrelHarness& h) { h.backend.Extended(scan::F2).Key('F'); }},
      {"rename", [](ZentrelHarness& h) { h.backend.Key(kF3).Type("B.TXT").Key('\r'); }},
      {"view", [](ZentrelHarness& h) { h.backend.Extended(scan::AltF1).Key('T'); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZentrelHarness h("", "D");
    const fs::path d = h.drives.OtherDrive('D');
    hostile::WriteFile(d / "a.txt", "a");
    fs::create_directory(d / "sub");
    // The drive chooser puts D: into the left pane; the bar goes to a file.
    h.backend.Idle(6).Key(174).Idle(0.5).Key('d').Idle(1);
    h.backend.Extended(scan::Down).Extended(scan::Down);
    c.keys(h);
    h.backend.Idle(8);
    StepRunner run(h, "");
    ASSERT_TRUE(run.RunUntil(
        [&](Next next) { return next == Next::MainLoop && h.z.s.LeftListedPath == "D:\\"; }));
    fs::remove_all(d);
    ASSERT_TRUE(run.RunUntilStep(Next::ErrorRecovery));
    EXPECT_TRUE(h.z.s.DiskNotReadySeen);
    // The left pane shows the root of C: again, and the program goes on.
    run.RunToEnd();
    EXPECT_EQ(h.z.s.LeftListedPath, "C:\\");
    EXPECT_EQ(h.TextAt(3, 1, 4), "C:\\ ");
    EXPECT_EQ(run.next(), Next::MainLoop);
  }
}

// The root of the start drive goes away: even the panes' default directories
// cannot be listed. After a few reports the panes show empty and the program
// answers keys again (Esc opens the exit menu) instead of reporting for ever.
TEST(ZentrelHostile, TheStartDrivesRootVanishing) {
  OpsHarness h("");
  h.drives.Dir("SUB");
  h.Idle(6).Ext(scan::Down).Key('\r').Idle(40).Key('\x1b').Idle(1);
  StepRunner run(h, "C:\\");
  ASSERT_TRUE(run.RunUntilStep(Next::MainLoop));
  fs::remove_all(h.drives.c());
  int reports = 0;
  run.RunUntil([&](Next next) {
    reports += next == Next::ErrorRecovery;
    return false;
  });
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 6);
  EXPECT_TRUE(h.DialogOpen()) << h.ScreenText();
  EXPECT_EQ(h.z.s.LeftCount, 1);  // the pane that was listed shows "0 File(s)"
  EXPECT_EQ(h.TextAt(23, 1, 9), "0 File(s)");
}

// A directory nested deeper than a DOS path can say: the deepest one that
// can be said lists; entering the next is reported as a bad file name and the
// pane goes back to its default directory.
TEST(ZentrelHostile, ADirectoryTooDeepForDos) {
  std::string host = "deep";
  std::string dos = "C:\\DEEP";
  while (dos.size() + 9 + 4 <= dos::kMaxPathLength) {  // room for "\LEVELnn" and "\*.*"
    const std::string level = "LEVEL" + std::to_string(host.size() % 90 + 10);
    host += "/" + level;
    dos += "\\" + level;
  }
  // The right pane lists the deepest directory; Enter on the one below it,
  // then a look while the report is up and one after it.
  for (const double wait : {1.0, 8.0}) {
    ZentrelHarness h(dos);
    fs::create_directories(h.drives.c() / host / "TOODEEP1");
    h.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Key('\r').Idle(wait);
    h.Run();
    if (wait < 5) {
      EXPECT_EQ(h.TextAt(12, 38, 5), "ERROR");
      EXPECT_EQ(h.TextAt(14, 33, 15), " Bad file name ");
    } else {
      EXPECT_EQ(h.z.s.RightListedPath, "C:\\QUORV");
      EXPECT_EQ(h.Row(12).find("ERROR"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
