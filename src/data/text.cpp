// Text routines: copy, append, length, case-folding equality, find, decimal parse.
#include "data/text.h"

namespace zephrin::data {

void TextCopy(char* dest, size_t cap, const char* source) {
  // The terminator below is stored unconditionally, so a zero capacity has to leave before it.
  if (cap == 0) return;
  size_t i = 0;
  // Testing i + 1 keeps one byte for the terminator: cap 4 with "abcdef" gives "abc".
  for (; i + 1 < cap && source[i] != 0; ++i) dest[i] = source[i];
  dest[i] = 0;
}

void TextAppend(char* dest, size_t cap, const char* source) {
  size_t start = 0;
  while (start < cap && dest[start] != 0) ++start;
  // No terminator within cap means there is no end to append at, so `dest` stays as it is.
  if (start >= cap) return;
  TextCopy(dest + start, cap - start, source);
}

int TextLength(const char* text) {
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

bool TextEqual(const char* first, const char* second) {
  for (int i = 0;; ++i) {
    const int a = static_cast<int8_t>(first[i]);
    const int b = static_cast<int8_t>(second[i]);
    const int d = a - b;
    if (d != 0 && d != 32 && d != -32) return false;
    if (a == 0) return true;
    // `second` ended under a space of `first`: stop here rather than read past it.
    if (b == 0) return false;
  }
}

bool ParseDecimal(const char* text, int32_t& out) {
  out = 0;
  const char c0 = text[0];
  if (!(c0 == '-' || c0 == '+' || (c0 >= '0' && c0 <= '9'))) return false;
  const bool negative = c0 == '-';
  int i = (c0 == '-' || c0 == '+') ? 1 : 0;
  const int len = TextLength(text);
  uint32_t value = 0;
  for (; i < len; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      out = static_cast<int32_t>(value);
      return false;
    }
    uint32_t scale = 1;
    // The place value comes from the full text length, so "305" adds 300, 0 and 5, and a later
    // non-digit still counts as a place.
    for (int k = i + 1; k < len; ++k) scale *= 10u;
    value += static_cast<uint32_t>(c - '0') * scale;
  }
  // Negating as unsigned wraps instead of overflowing, so "-2147483648" comes out exact.
  out = static_cast<int32_t>(negative ? 0u - value : value);
  return true;
}

}  // namespace zephrin::data
