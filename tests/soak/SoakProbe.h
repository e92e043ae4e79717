#pragma once

// What a long scripted run of a program measures: the deepest stack the
// program reaches while it waits or draws, and the heap in use. (A program
// that polls without ever waiting gets BusyPolling from the script backend.)

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/script/ScriptBackend.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORV_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORV_SOAK_ASAN 1
#endif
#endif
#ifdef QUORV_SOAK_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quorv::soak {

// The script backend, noting how deep the stack is each time the program
// comes to it (every wait, pause and screen update).
class ProbingBackend : public ScriptBackend {
 public:
  std::optional<InputEvent> Wait(double maxSeconds) override {
    Note();
    std::optional<InputEvent> event = ScriptBackend::Wait(maxSeconds);
    if (event) ++events_;
    return event;
  }
  void Pause(double seconds) override {
    Note();
    ScriptBackend::Pause(seconds);
  }
  void Present(const Page& page, int border, int cursorRow, int cursorColumn) override {
    Note();
    ScriptBackend::Present(page, border, cursorRow, cursorColumn);
  }

  // Lowest frame address seen so far (the stack grows down).
  std::uintptr_t deepest() const { return deepest_; }
  void ResetDeepest() { deepest_ = UINTPTR_MAX; }
  long events() const { return events_; }

 private:
  void Note() {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    deepest_ = std::min(deepest_, frame);
  }

  std::uintptr_t deepest_ = UINTPTR_MAX;
  long events_ = 0;
};

// The frame of the caller, as the top against which depths are measured.
inline std::uintptr_t FrameHere() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// Bytes of heap the program holds right now.
inline std::size_t HeapInUse() {
#ifdef QUORV_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Largest resident set of the process so far, in KiB.
inline long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A positive number from the environment, else the fallback.
inline long NumberFromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return (end != nullptr && *end == '\0' && n > 0) ? n : fallback;
}

// Events of the long run (QUORV_SOAK_EVENTS), else the short one.
inline long SoakEvents(long fallback) {
  return NumberFromEnvironment("QUORV_SOAK_EVENTS", fallback);
}

// The seed of the random input (QUORV_SOAK_SEED), for runs with other input.
inline unsigned SoakSeed(unsigned fallback) {
  return static_cast<unsigned>(NumberFromEnvironment("QUORV_SOAK_SEED", fallback));
}

}  // namespace quorv::soak
