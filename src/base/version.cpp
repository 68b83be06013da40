/*
 * Turns the build's ZEPHRIN_VERSION macro, a string literal, into one constant.
 */
#include "base/version.h"

namespace zephrin {

const char kVersion[] = ZEPHRIN_VERSION;

}  // namespace zephrin
