/*
 * Reads a number from the environment: an unset variable gives the fallback without a range check,
 * and a set one must pass the parser or the call throws.
 */
#include "support/WholeNumberSetting.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>

std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t lowest, uint64_t highest) {
    bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly) {
        return std::nullopt;
    }
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Digits alone can still overflow: 18446744073709551616 sets error and leaves value at 0,
    // which a range starting at 0 would accept.
    if (error != std::errc{} || stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

uint64_t wholeNumberSetting(const char* name, uint64_t fallback, uint64_t lowest, uint64_t highest) {
    const char* text = std::getenv(name);
    // Set but empty is not null: it goes on to the parser and is refused.
    if (text == nullptr) {
        return fallback;
    }
    std::optional<uint64_t> value = parseWholeNumber(text, lowest, highest);
    if (!value) {
        throw std::invalid_argument(std::string(name) + "='" + text +
                                    "' is not a whole decimal number from " + std::to_string(lowest) +
                                    " to " + std::to_string(highest));
    }
    return *value;
}
