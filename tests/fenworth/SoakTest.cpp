// A long run of random keys and mouse events against the calculator: it never
// crashes, never slips into its own-fault handler, never spins, keeps its
// stack flat (steps continue in the program's loop) and its heap steady, and
// prints only where it was told to. 5,000 events by default;
// QUORV_SOAK_EVENTS=100000 for the long run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "fenworth/Arithmetic.h"
#include "fenworth/Fenworth.h"
#include "tests/TempDir.h"
#include "tests/soak/SoakProbe.h"

namespace quorv::fenworth {
namespace {

namespace fs = std::filesystem;

void ScriptRandomInput(ScriptBackend& backend, long count, unsigned seed) {
  using namespace scan;
  // Digits and Enter most, so that worksheets fill and compute; every other
  // key the screens use now and then.
  const std::vector<KeyEvent> keys = {
      {'\r', 0}, {'\r', 0}, {'\r', 0}, {'\r', 0},  {'\r', 0}, {'0', 0},  {'1', 0}, {'2', 0},
      {'3', 0},  {'4', 0},  {'5', 0},  {'6', 0},   {'7', 0},  {'8', 0},  {'9', 0}, {'0', 0},
      {'1', 0},  {'2', 0},  {'5', 0},  {'9', 0},   {'.', 0},  {'.', 0},  {'-', 0}, {'\b', 0},
      {'\t', 0}, {27, 0},   {' ', 0},  {'+', 0},   {'*', 0},  {'/', 0},  {'=', 0}, {'%', 0},
      {'E', 0},  {'C', 0},  {'c', 0},  {'P', 0},   {'H', 0},  {'Y', 0},  {'N', 0}, {'M', 0},
      {'x', 0},  {0, Home}, {0, End},  {0, Up},    {0, Down}, {0, Down}, {0, F1},  {0, F2},
      {0, PgDn}, {0, PgUp}, {0, Left}, {0, Right}, {0, Del},  {0, Ins},  {0, F10}};
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pickKey(0, keys.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> column(1, kColumns);
  std::uniform_int_distribution<int> row(1, kRows);
  std::uniform_int_distribution<int> gap(0, 40);
  double time = 0;
  for (long i = 0; i < count; ++i) {
    const int p = percent(random);
    time += p < 2 ? 3 : gap(random) / 100.0;
    if (p < 95) {
      backend.At(time, keys[pickKey(random)]);
    } else {
      backend.At(time, MouseEvent{column(random), row(random), p < 98 ? kLeftButton : 0});
    }
  }
}

TEST(FenworthSoak, RandomKeysAndMouseAgainstTheCalculator) {
  const long events = soak::SoakEvents(5000);
  const TempDir temp("fenworth-soak");
  const fs::path& dir = temp.path();

  soak::ProbingBackend backend;
  Screen screen;
  Console console{screen, backend};
  Fenworth ctx{console};
  PrinterSetting printer;
  printer.kind = PrinterSetting::Kind::File;
  printer.file = dir / "printer.txt";
  ctx.printerSetting = printer;
  ScriptRandomInput(backend, events, soak::SoakSeed(20261212));

  const std::uintptr_t top = soak::FrameHere();
  const auto started = std::chrono::steady_clock::now();
  const long warm = events / 5;
  std::size_t heapAtWarm = 0;
  std::size_t deepestAtWarm = 0;
  long runs = 0;
  long steps = 0;
  long arithmeticFailures = 0;
  std::vector<std::string> slips;  // the program's own faults, caught by its handler
  bool busy = false;
  std::map<int, long> visits;  // steps run, by kind
  // QUIT ends a run; the program then starts again on the rest of the script.
  while (!backend.Exhausted() && !busy) {
    ++runs;
    try {
      for (Next next = Next::StartUp; next != Next::Exit; ++steps) {
        ++visits[static_cast<int>(next)];
        try {
          next = Step(ctx, next);
        } catch (const BusyPolling&) {
          throw;
        } catch (const ArithmeticFailure&) {
          ++arithmeticFailures;
          next = Next::ReturnToMainMenu;
        } catch (const std::logic_error& e) {
          slips.push_back(e.what());
          next = Next::ReturnToMainMenu;
        }
        if (heapAtWarm == 0 && backend.events() >= warm) {
          heapAtWarm = soak::HeapInUse();
          deepestAtWarm = top - backend.deepest();
        }
      }
    } catch (const ScriptEnded&) {
    } catch (const BusyPolling&) {
      busy = true;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::size_t heapAtEnd = soak::HeapInUse();
  const std::size_t deepest = top - backend.deepest();
  const auto printed = fs::exists(dir / "printer.txt") ? fs::file_size(dir / "printer.txt") : 0;

  std::printf(
      "[   INFO   ] calculator soak: %ld events (%ld consumed), %ld runs, %ld steps, %.1f s; "
      "%ld arithmetic failures handled, %ju bytes printed\n",
      events, backend.events(), runs, steps, seconds, arithmeticFailures,
      static_cast<std::uintmax_t>(printed));
  std::string kinds;
  for (const auto& [kind, count] : visits)
    kinds += " " + std::to_string(kind) + ":" + std::to_string(count);
  std::printf("[   INFO   ] steps by kind:%s\n", kinds.c_str());
  std::printf(
      "[   INFO   ] stack depth: %zu bytes after %ld events, %zu at the end; heap in use: %zu "
      "bytes after %ld events, %zu at the end; peak resident %ld KiB\n",
      deepestAtWarm, warm, deepest, heapAtWarm, warm, heapAtEnd, soak::PeakResidentKiB());

  EXPECT_FALSE(busy) << "polled without waiting at event " << backend.events();
  EXPECT_TRUE(backend.Exhausted());
  EXPECT_EQ(slips, std::vector<std::string>{});
  EXPECT_LE(deepest, deepestAtWarm + 64 * 1024);
  EXPECT_LE(heapAtEnd, heapAtWarm + 1024 * 1024);
  const int page = screen.VisiblePage();
  EXPECT_TRUE(page == 0 || page == 1 || page == 3) << page;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir))
    written.push_back(entry.path().filename().string());
  EXPECT_TRUE(written.empty() || written == std::vector<std::string>{"printer.txt"});
}

}  // namespace
}  // namespace quorv::fenworth
