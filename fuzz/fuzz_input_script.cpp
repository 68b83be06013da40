// libFuzzer target for input scripts (the replay format): the input is the script's text. A
// script that parses must give its entries back when written out and parsed again, and the
// controls looked up by tick must be those of the last entry at or before it.
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_input_script -max_len=4096 corpus/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zephrin::platform;
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!ParseInputScript(text, script, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string written;
  for (const InputEntry& entry : script.entries) written += FormatInputEntry(entry) + "\n";
  InputScript again;
  if (!ParseInputScript(written, again, error)) std::abort();
  if (again.entries.size() != script.entries.size()) std::abort();
  for (size_t i = 0; i < script.entries.size(); ++i) {
    const InputEntry& a = script.entries[i];
    const InputEntry& b = again.entries[i];
    if (a.tick != b.tick || a.controls != b.controls) std::abort();
    if (i > 0 && a.tick <= script.entries[i - 1].tick) std::abort();
    if (ControlsAt(script, a.tick) != a.controls) std::abort();
    if (a.tick > 0 &&
        ControlsAt(script, a.tick - 1) != (i > 0 ? script.entries[i - 1].controls : 0))
      std::abort();
  }
  return 0;
}
