#pragma once

// Internal to the virtual DOS: one piece of work over many directory entries,
// shared out over the cores.

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quorv::dos {

// Some schedulers start a new thread on the processor of the thread that made
// it and move it only once the work has gone on for a while: a burst of a few
// milliseconds would then run on one processor after all. A helper is asked to
// run on the other processors the caller may use (the caller keeps its own).
inline void KeepApartFromCaller(std::thread& helper) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int here = sched_getcpu();
  if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
    return;
  CPU_CLR(here, &allowed);
  pthread_setaffinity_np(helper.native_handle(), sizeof allowed, &allowed);  // best effort
}

// Runs work(i) for every i below count. Work on many entries of a directory
// (asking: how many of them the system is asked about) is shared out over the
// machine's cores, in blocks taken in turn: examining one entry is independent
// of the others' and mostly waits on the kernel. The calling thread runs
// meanwhile() first, while the others start on the work, then joins them.
// Returns when every call is done; the first exception thrown is thrown again.
template <typename Work, typename Meanwhile>
void ShareOut(std::size_t count, std::size_t asking, const Work& work, const Meanwhile& meanwhile) {
  constexpr std::size_t kEntriesPerThread = 2048;
  constexpr std::size_t kBlock = 256;
  std::size_t threads = 1;
  if (asking >= kEntriesPerThread) {
    static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min({cores, asking / kEntriesPerThread + 1, std::size_t{8}});
  }
  if (threads <= 1) {
    meanwhile();
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto fail = [&] {
    const std::lock_guard<std::mutex> hold(failureLock);
    if (!failure) failure = std::current_exception();
    next = count;
  };
  auto share = [&] {
    try {
      for (std::size_t first; (first = next.fetch_add(kBlock)) < count;) {
        for (std::size_t i = first; i < std::min(count, first + kBlock); ++i) work(i);
      }
    } catch (...) {
      fail();
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      KeepApartFromCaller(helpers.emplace_back(share));
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the others share the work
    }
  }
  try {
    meanwhile();
  } catch (...) {
    fail();
  }
  share();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quorv::dos
