#include "engine/engine.h"

#include <memory>

namespace zephrin {

std::unique_ptr<Engine> MakeEngine() {
  return std::make_unique<Engine>();
}

void ResetEngine(Engine& e) {
  // Ending the old lifetime runs the readers' destructors (closing their files); constructing
  // anew runs exactly the initialisation a fresh engine gets, so nothing a run left behind can
  // survive.
  std::destroy_at(&e);
  std::construct_at(&e);
}

}  // namespace zephrin
