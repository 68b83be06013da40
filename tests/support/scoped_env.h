// An environment variable set for the life of a guard: the destructor puts back the value it had
// (or unsets it), so that a test's setting does not reach the tests run after it in the process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zephrin::testing {

class ScopedEnv {
 public:
  // `overwrite` false keeps a value the caller already set (as setenv's own flag does).
  ScopedEnv(const char* name, const std::string& value, bool overwrite = true) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (overwrite || !old_) ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zephrin::testing
