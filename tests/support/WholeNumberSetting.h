#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of TEXT when it is a whole decimal number, digits only (no sign, space, exponent or
// separator), from LOWEST to HIGHEST inclusive; nothing otherwise, overflow included.
std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t lowest, uint64_t highest);

// A test's setting from the environment variable NAME: FALLBACK when it is unset, its whole
// number in [LOWEST, HIGHEST] when set. Anything else, the empty text too, throws an exception
// that names the setting, its value and the numbers allowed; GoogleTest fails the test with it.
uint64_t wholeNumberSetting(const char* name, uint64_t fallback, uint64_t lowest, uint64_t highest);
