#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/TempDir.h"
#include "tests/e2e/TmuxSession.h"

namespace quorv::e2e {

// A temporary world for the file manager: drive C:, the install directory (the
// suite installed into it by preva) and a config home, removed afterwards.
class ZentrelWorld {
 public:
  ZentrelWorld();
  ZentrelWorld(const ZentrelWorld&) = delete;
  ZentrelWorld& operator=(const ZentrelWorld&) = delete;

  const std::filesystem::path& c() const { return c_; }
  const std::filesystem::path& install() const { return install_; }
  const std::filesystem::path& top() const { return top_.path(); }
  void File(const std::string& relative, const std::string& contents = "x");
  // What zentrel needs in its environment to run on this world.
  std::vector<std::pair<std::string, std::string>> Environment() const;

  // Starts zentrel in the host directory `start` (below drive C:) from a shell
  // that records the terminal modes before and after it in top()/before and
  // top()/after, and its exit status in top()/status. `environment` is set on
  // top of the world's own.
  std::unique_ptr<TmuxSession> Start(
      const std::string& start = "",
      const std::vector<std::pair<std::string, std::string>>& environment = {});
  std::string Read(const std::string& name) const;

 private:
  TempDir top_;
  std::filesystem::path c_;
  std::filesystem::path install_;
};

}  // namespace quorv::e2e
