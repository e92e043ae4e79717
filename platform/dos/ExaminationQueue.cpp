/*
 * Lets names be examined while the directory is still being read. Names arrive in batches through
 * Add. Once 2048 have come, up to seven helper threads take blocks of 256 under lock_ and examine
 * them into their batch's found slots. Collect marks the end of adding, works alongside the
 * helpers, joins them, rethrows the first failure and lays each batch's findings at its offset in
 * the directory. Add may be called any number of times before one Collect; the destructor stops
 * and joins any helpers left.
 */
#include "platform/dos/ExaminationQueue.h"

#include <algorithm>
#include <system_error>

#include "platform/dos/ShareOut.h"

namespace quorv::dos {

namespace {

// Names taken at a time, and how many there must be before helpers start.
constexpr std::size_t kBlock = 256;
constexpr std::size_t kEnoughForHelpers = 2048;

}  // namespace

ExaminationQueue::ExaminationQueue(const Examiner& examiner, Wanted wanted, std::uint16_t mask)
    : examiner_(examiner), wanted_(wanted), mask_(mask) {}

ExaminationQueue::~ExaminationQueue() {
  Stop();
}

void ExaminationQueue::Stop() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  added_.notify_all();
  // A helper checks stopping_ only between blocks, so this join can wait for a block already taken
  // to finish.
  for (std::thread& helper : helpers_) helper.join();
  helpers_.clear();
}

void ExaminationQueue::Add(const std::string* names, const unsigned char* types,
                           std::size_t count) {
  auto batch = std::make_unique<Batch>();
  batch->names.assign(names, names + count);
  batch->types.assign(types, types + count);
  batch->found.resize(count);
  bool startHelpers = false;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // The offset is taken before the count grows: batches of 1024 and 1024 get first 0 and 1024.
    batch->first = addedCount_;
    batches_.push_back(std::move(batch));
    addedCount_ += count;
    // Helpers start once, on the Add that brings the count to 2048 or more; smaller directories
    // are examined by the caller in Collect.
    startHelpers = helpers_.empty() && addedCount_ >= kEnoughForHelpers;
  }
  added_.notify_all();
  if (!startHelpers) return;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // With 4 cores, t runs 1 to 3: three helpers, and the caller makes a fourth in Collect.
  for (std::size_t t = 1; t < std::min<std::size_t>(cores, 8); ++t) {
    try {
      KeepApartFromCaller(helpers_.emplace_back([this] { Work(); }));
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the others share the work
    }
  }
}

void ExaminationQueue::Work() {
  for (;;) {
    Batch* batch = nullptr;
    std::size_t first = 0;
    std::size_t last = 0;
    {
      std::unique_lock<std::mutex> hold(lock_);
      added_.wait(hold, [this] {
        return stopping_ || failure_ || nextBatch_ < batches_.size() || allAdded_;
      });
      // allAdded_ wakes waiters even when nothing is left, so they return here instead of waiting
      // forever.
      if (stopping_ || failure_ || nextBatch_ == batches_.size()) return;
      batch = batches_[nextBatch_].get();
      first = nextInBatch_;
      last = std::min(batch->names.size(), first + kBlock);
      nextInBatch_ = last;
      if (last == batch->names.size()) {
        ++nextBatch_;
        nextInBatch_ = 0;
      }
    }
    // Examination runs outside the lock; batch stays valid because batches_ holds unique_ptrs,
    // whose objects do not move when the vector grows.
    try {
      for (std::size_t i = first; i < last; ++i) {
        if (wanted_(batch->names[i], batch->types[i], mask_))
          batch->found[i] = examiner_.Examine(batch->names[i], batch->types[i]);
      }
    } catch (...) {
      {
        const std::lock_guard<std::mutex> hold(lock_);
        // Only the first exception is kept; the other threads stop at their next block.
        if (!failure_) failure_ = std::current_exception();
      }
      added_.notify_all();
      return;
    }
  }
}

std::vector<Examined> ExaminationQueue::Collect() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    allAdded_ = true;
  }
  added_.notify_all();
  // Any names not taken by helpers are examined by the caller here.
  Work();
  for (std::thread& helper : helpers_) helper.join();
  helpers_.clear();
  if (failure_) std::rethrow_exception(failure_);
  // Entries refused by wanted_ keep a default Examined, with keep false.
  std::vector<Examined> found(addedCount_);
  for (const auto& batch : batches_) {
    std::copy(batch->found.begin(), batch->found.end(),
              found.begin() + static_cast<std::ptrdiff_t>(batch->first));
  }
  return found;
}

}  // namespace quorv::dos
