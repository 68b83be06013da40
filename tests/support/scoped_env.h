// An environment variable set for the life of a guard: the destructor puts back the value it had
// (or unsets it), so that a test's setting does not reach the tests run after it in the process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zephrin::testing {

// setenv and unsetenv are POSIX; the Windows C library has _putenv_s, where an empty value
// removes the variable.
inline void SetEnv(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  ::setenv(name, value, 1);
#endif
}

inline void UnsetEnv(const char* name) {
#if defined(_WIN32)
  _putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}

class ScopedEnv {
 public:
  // `overwrite` false keeps a value the caller already set (as setenv's own flag does).
  ScopedEnv(const char* name, const std::string& value, bool overwrite = true) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (overwrite || !old_) SetEnv(name, value.c_str());
  }
  ~ScopedEnv() {
    if (old_) {
      SetEnv(name_.c_str(), old_->c_str());
    } else {
      UnsetEnv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zephrin::testing
