#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>

#include "companions/zr/ZrListing.h"
#include "platform/InputEvent.h"
#include "tests/TestMounts.h"
#include "tests/zentrel/ZentrelHarness.h"

// Shared set-up of the copy, move, erase and group selection tests.
namespace quorv::zentrel::testing {

// The left pane (active at start) lists C:\, the right pane C:\DST. Sorted, the
// left pane shows DST and QUORV first, so the files of C:\ start at entry 3.
struct OpsHarness : ZentrelHarness {
  static constexpr int kFirstFile = 3;

  // `destination`: the right pane's directory below C:\ (created), "" for C:\ itself.
  explicit OpsHarness(const std::string& destination = "DST")
      : ZentrelHarness(destination.empty() ? "C:\\" : "C:\\" + destination) {
    std::string host = destination;
    std::replace(host.begin(), host.end(), '\\', '/');
    if (!host.empty()) drives.Dir(host);
    runner.SetStandIn("ZR.EXE", [this](const ProgramLaunch& launch, OutputSink& out, OutputSink&) {
      out.Write(zr::Listing(dos, launch.arguments.empty() ? "*.*" : launch.arguments[0]));
      if (const auto hook = hooks_.find(++listings_); hook != hooks_.end()) hook->second();
      return 0;
    });
  }

  // Past the title wait, then the bar down to entry `index` of the left pane.
  OpsHarness& StartOn(int index) {
    backend.Idle(6);
    for (int i = 1; i < index; ++i) backend.Extended(scan::Down);
    return *this;
  }
  OpsHarness& Key(char ch) {
    backend.Key(static_cast<std::uint8_t>(ch));
    return *this;
  }
  OpsHarness& Ext(std::uint8_t scanCode) {
    backend.Extended(scanCode);
    return *this;
  }
  // Either button pressed on a cell, then released a moment later.
  OpsHarness& Click(int column, int row, int buttons = kLeftButton) {
    backend.Mouse(column, row, buttons).Mouse(column, row, 0);
    return *this;
  }
  OpsHarness& Idle(double seconds) {
    backend.Idle(seconds);
    return *this;
  }

  // Runs `hook` right after the n-th listing (1: left pane, 2: right pane at
  // start), as if something else changed the disk or the panes meanwhile.
  void OnListing(int n, std::function<void()> hook) { hooks_[n] = std::move(hook); }

  // Drive A: over a directory of its own, with a disk in it.
  std::filesystem::path UseDriveA() {
    const std::filesystem::path a = drives.c().parent_path() / "a";
    std::filesystem::create_directories(a);
    dos::DriveMap map = drives.Map();
    map.Root('A') = a;
    dos = dos::Dos(map);
    return a;
  }

  std::filesystem::path C(const std::string& relative) const { return drives.c() / relative; }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(C(relative)); }
  std::string Read(const std::string& relative) const {
    std::ifstream in(C(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool ShowsError(std::string_view message) const {
    return TextAt(12, 38, 5) == "ERROR" && Row(14).find(message) != std::string::npos;
  }
  bool DialogOpen() const { return TextAt(9, 14, 1) == "╔" && TextAt(17, 67, 1) == "╝"; }

 private:
  std::map<int, std::function<void()>> hooks_;
  int listings_ = 0;
};

// A tmpfs of a few kilobytes mounted on a directory for the life of the object,
// to fill a destination; mounted() is false where mounting is not allowed.
// A.TXT, B.TXT and C.TXT in the root of C:, dated alike.
inline void ThreeFiles(OpsHarness& h) {
  h.drives.File("A.TXT", "alpha");
  h.drives.File("B.TXT", "bravo");
  h.drives.File("C.TXT", "charlie");
  h.drives.FixTimes();
}

// Starts a group selection with `key` (Alt+F2 or Alt+F5), marks the given
// entries of the left pane (the bar starting on entry 1) and presses the key
// again: the group dialog opens.
inline void MarkAndFinish(OpsHarness& h, std::uint8_t key, std::initializer_list<int> entries) {
  h.StartOn(1).Ext(key);
  int at = 1;
  for (int entry : entries) {
    for (; at < entry; ++at) h.Ext(scan::Down);
    for (; at > entry; --at) h.Ext(scan::Up);
    h.Key('\r').Idle(0.35);  // keys typed during the mark's pause would be lost
  }
  h.Ext(key).Idle(0.35);  // the dialog opens after a pause, throwing keys away
}

}  // namespace quorv::zentrel::testing
