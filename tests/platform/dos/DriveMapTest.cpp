/*
 * Tests for LoadDriveMap, which builds drive roots, volume labels and an install directory from
 * defaults, a drives.conf file and environment variables. Each fixture test gets a temporary tree
 * and an EnvGuard, and SetUp points HOME into that tree, so every default and every "~" resolves
 * there. The tests cover config lines that are parsed, cleaned or refused, environment values that
 * override the config file, and the rule that an empty value means no disk.
 */
#include "platform/dos/DriveMap.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "tests/EnvGuard.h"

namespace quorv::dos {
namespace {

using quorv::testing::EnvGuard;
using testing::TempTree;

class DriveMapTest : public ::testing::Test {
 protected:
  // Drive settings are cleared before HOME is set, so that only HOME shapes the defaults unless a
  // test sets more; the C root and the install directory both derive from it.
  void SetUp() override {
    env.ClearDriveSettings();
    env.Set("HOME", (tree.root() / "home").string());
  }
  TempTree tree;
  EnvGuard env;
};

TEST_F(DriveMapTest, Defaults) {
  const DriveMap map = LoadDriveMap();
  EXPECT_EQ(map.Root('C'), tree.root() / "home");
  EXPECT_EQ(map.Root('D'), "/");
  for (char d : {'A', 'B', 'E'}) EXPECT_TRUE(map.Root(d).empty()) << d;
  for (char d = 'A'; d <= 'E'; ++d) EXPECT_EQ(map.Label(d), "") << d;
  EXPECT_EQ(map.installDir, tree.root() / "home/.local/share/quorv");
}

TEST_F(DriveMapTest, ConfigFileUnderXdgConfigHome) {
  env.Set("XDG_CONFIG_HOME", (tree.root() / "cfg").string());
  env.Set("XDG_DATA_HOME", (tree.root() / "data").string());
  tree.File("cfg/quorv/drives.conf",
            "# drives\n"
            "  a = /media/floppy   # the floppy\n"
            "C=~/work\r\n"
            "D=\n"
            "E=relative/path\n"
            "LABEL_C = Work Disk.01\n"
            "label_a=x*y?z\n"
            "nonsense line\n"
            "F=/nope\n");
  const DriveMap map = LoadDriveMap();
  EXPECT_EQ(map.Root('A'), "/media/floppy");
  EXPECT_TRUE(map.Root('B').empty());
  EXPECT_EQ(map.Root('C'), tree.root() / "home/work");
  EXPECT_TRUE(map.Root('D').empty());  // "D=" is no disk
  EXPECT_TRUE(map.Root('E').empty());  // relative paths are refused
  // Worked example: "Work Disk.01" is upper-cased and its dot dropped, giving "WORK DISK01";
  // "x*y?z" loses its wildcards and becomes "XYZ".
  EXPECT_EQ(map.Label('C'), "WORK DISK01");
  EXPECT_EQ(map.Label('A'), "XYZ");
  EXPECT_EQ(map.installDir, tree.root() / "data/quorv");
}

TEST_F(DriveMapTest, EnvironmentWinsOverConfig) {
  // The config file sits under HOME/.config here; D's root still comes from it, while C's root and
  // D's label are overridden by the environment.
  tree.File("home/.config/quorv/drives.conf", "C=/from/config\nD=/d\nLABEL_D=CONF\n");
  env.Set("QUORV_DRIVE_C", "/from/env");
  env.Set("QUORV_DRIVE_B", "");  // explicitly no disk
  env.Set("QUORV_LABEL_D", "envlabel");
  env.Set("QUORV_HOME", "/opt/quorv");
  const DriveMap map = LoadDriveMap();
  EXPECT_EQ(map.Root('C'), "/from/env");
  EXPECT_EQ(map.Root('D'), "/d");
  EXPECT_TRUE(map.Root('B').empty());
  EXPECT_EQ(map.Label('D'), "ENVLABEL");
  EXPECT_EQ(map.installDir, "/opt/quorv");
}

TEST_F(DriveMapTest, EmptyEnvironmentValueMeansNoDisk) {
  env.Set("QUORV_DRIVE_C", "");
  EXPECT_TRUE(LoadDriveMap().Root('C').empty());
}

TEST_F(DriveMapTest, HomeMayBeWrittenAsTildeOrHomeVariable) {
  env.Set("XDG_CONFIG_HOME", (tree.root() / "cfg").string());
  // "~//data" collapses its doubled separator, and "$HOMEDIR" is not HOME, so that value stays a
  // relative path and is refused.
  tree.File("cfg/quorv/drives.conf", "A=$HOME/floppy\nB=${HOME}\nD=~//data\nE=$HOMEDIR/x\n");
  const DriveMap map = LoadDriveMap();
  EXPECT_EQ(map.Root('A'), tree.root() / "home/floppy");
  EXPECT_EQ(map.Root('B'), tree.root() / "home");
  EXPECT_EQ(map.Root('D'), tree.root() / "home/data");
  EXPECT_TRUE(map.Root('E').empty());  // another variable is no home: a relative path
}

TEST(DriveLabel, Normalized) {
  EXPECT_EQ(NormalizeLabel("  my disk  "), "MY DISK");
  // The fifteen letters are cut to the first eleven.
  EXPECT_EQ(NormalizeLabel("abcdefghijklmno"), "ABCDEFGHIJK");
  EXPECT_EQ(NormalizeLabel("a.b,c;d"), "ABCD");
}

}  // namespace
}  // namespace quorv::dos
