// Text routines shared by the loaders and the script compiler.
//
// Texts are zero-terminated byte strings held in fixed-size arrays. Character codes compare as
// signed 8-bit values. The copy and append routines take the destination's capacity and cut what
// does not fit, so no caller can write past its array.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zephrin::data {

// Copies `source` with its terminator into `dest` (capacity `cap` bytes, cap >= 1).
void TextCopy(char* dest, size_t cap, const char* source);
template <size_t N>
inline void TextCopy(char (&dest)[N], const char* source) {
  TextCopy(dest, N, source);
}

// Copies `source` with its terminator starting at `dest`'s terminator.
void TextAppend(char* dest, size_t cap, const char* source);
template <size_t N>
inline void TextAppend(char (&dest)[N], const char* source) {
  TextAppend(dest, N, source);
}

// Number of characters before the terminator.
int TextLength(const char* text);

// True when, position by position, each character of `first` equals the one of `second` or
// differs from it by exactly 32, up to and including the terminator of `first`. So letters match
// regardless of case (and so do other codes 32 apart), and a first text also matches a longer
// second text whose next character is a space. When `second` ends where `first` still has a
// space, the texts are unequal (the comparison never reads past `second`'s terminator).
bool TextEqual(const char* first, const char* second);

// Decimal parse with an optional leading sign. out = 0 first; the result is false at the first
// character that is not a digit, with `out` holding the digits' contributions so far ("12a" leaves
// 120). No overflow check (32-bit wrap-around), no spaces, no hexadecimal. A lone sign gives 0 and
// true.
bool ParseDecimal(const char* text, int32_t& out);

}  // namespace zephrin::data
