#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace quorv::testing {

// Sets or removes environment variables for a test and restores them afterwards.
class EnvGuard {
 public:
  EnvGuard() = default;
  // One variable set, or removed (nullopt), for the guard's life.
  EnvGuard(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      Set(name, *value);
    } else {
      Unset(name);
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    unsetenv(name.c_str());
  }
  // Clears every variable the drive settings read.
  void ClearDriveSettings() {
    for (char d = 'A'; d <= 'E'; ++d) {
      Unset(std::string("QUORV_DRIVE_") + d);
      Unset(std::string("QUORV_LABEL_") + d);
      Unset(std::string("QUORV_DOS_DIR_") + d);
    }
    Unset("QUORV_DOS_DRIVE");
    Unset("QUORV_HOME");
    Unset("XDG_CONFIG_HOME");
    Unset("XDG_DATA_HOME");
  }

 private:
  void Save(const std::string& name) {
    if (saved_.contains(name)) return;
    const char* value = getenv(name.c_str());
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace quorv::testing
