#include "engine/engine.h"

namespace zephrin {

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>();
}

}  // namespace zephrin
