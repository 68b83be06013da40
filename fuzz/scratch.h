// The folder a fuzz process writes its files into: one per target and process under the system's
// temporary folder, so that runs side by side (a long run and the test command's short one, or
// libFuzzer's -jobs) never share files. It is removed when the process exits normally (libFuzzer
// ends with exit(), which runs this destructor); after a crash it stays for a look.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zephrin::fuzzing {

// Makes the folder on the first call; every later call returns the same one.
inline const std::filesystem::path& ScratchFolder(const char* target) {
  namespace fs = std::filesystem;
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static const Folder folder{[target] {
    fs::path p = fs::temp_directory_path() /
                 ("zephrin-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }()};
  return folder.path;
}

}  // namespace zephrin::fuzzing
