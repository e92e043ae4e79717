#pragma once

// Internal to the virtual DOS: entries of a directory examined while the rest
// of it is still being read.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/EntryExaminer.h"

namespace quorv::dos {

// The names of a large directory are handed over in batches as they are read
// (Add); once there are enough of them, helper threads examine them while the
// reader goes on, makes the DOS names and sorts. Collect then joins the work
// and gives what was found, by the names' place in the directory. Entries
// that wanted() refuses by name and kind are left unexamined.
class ExaminationQueue {
 public:
  using Wanted = bool (*)(const std::string& hostName, unsigned char type, std::uint16_t mask);

  ExaminationQueue(const Examiner& examiner, Wanted wanted, std::uint16_t mask);
  // Stops the helpers (a read that failed leaves the work undone).
  ~ExaminationQueue();
  ExaminationQueue(const ExaminationQueue&) = delete;
  ExaminationQueue& operator=(const ExaminationQueue&) = delete;

  void Add(const std::string* names, const unsigned char* types, std::size_t count);
  // Every name has been added: examines what is left with the helpers and
  // returns the findings of all, one per name added. Throws what an
  // examination threw.
  std::vector<Examined> Collect();

 private:
  struct Batch {
    std::size_t first;  // place of the first name in the directory
    std::vector<std::string> names;
    std::vector<unsigned char> types;
    std::vector<Examined> found;
  };
  // Examines blocks of names, waiting for more while names are still being
  // added, until every name is taken (or the work stops).
  void Work();
  void Stop();

  const Examiner& examiner_;
  Wanted wanted_;
  std::uint16_t mask_;
  std::mutex lock_;
  std::condition_variable added_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::size_t addedCount_ = 0;
  std::size_t nextBatch_ = 0;  // the batch blocks are taken from, and where in it
  std::size_t nextInBatch_ = 0;
  bool allAdded_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> helpers_;
};

}  // namespace quorv::dos
