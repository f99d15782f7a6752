#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/WholeNumberSetting.h"

namespace {

TEST(WholeNumberSetting, AcceptsOnlyDigitsWithinTheRange) {
    const uint64_t MAX = UINT64_MAX;
    struct Case {
        const char* text;
        uint64_t lowest;
        uint64_t highest;
        std::optional<uint64_t> value;
    };
    const Case cases[] = {
        {"3000000", 1, 1000000000, 3000000},
        // Both ends of the range are in it; one past either end is not.
        {"1", 1, 10, 1},
        {"10", 1, 10, 10},
        {"0", 1, 10, std::nullopt},
        {"11", 1, 10, std::nullopt},
        {"4294967295", 0, UINT32_MAX, UINT32_MAX},
        {"4294967296", 0, UINT32_MAX, std::nullopt},
        // Leading zeros are still decimal, not octal; no other base is.
        {"007", 0, 10, 7},
        {"0x10", 0, 100, std::nullopt},
        // Numbers as people write them elsewhere.
        {"3e6", 1, MAX, std::nullopt},
        {"3,000,000", 1, MAX, std::nullopt},
        {"3_000_000", 1, MAX, std::nullopt},
        {"3.5", 1, MAX, std::nullopt},
        // No sign, not even a plus; no words, tails or spaces; not nothing.
        {"-1", 0, MAX, std::nullopt},
        {"+1", 0, MAX, std::nullopt},
        {"abc", 0, MAX, std::nullopt},
        {"12abc", 0, MAX, std::nullopt},
        {" 5", 0, MAX, std::nullopt},
        {"5 ", 0, MAX, std::nullopt},
        {"", 0, MAX, std::nullopt},
        // The largest that 64 bits hold, and past it.
        {"18446744073709551615", 0, MAX, MAX},
        {"18446744073709551616", 0, MAX, std::nullopt},
        {"99999999999999999999999", 0, MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWholeNumber(c.text, c.lowest, c.highest), c.value)
            << "'" << c.text << "' in [" << c.lowest << ", " << c.highest << "]";
    }
}

// A setting of the test's own, unset again when the test ends.
struct ScopedSetting {
    explicit ScopedSetting(const char* text) { setenv(NAME, text, 1); }
    ScopedSetting() { unsetenv(NAME); }
    ~ScopedSetting() { unsetenv(NAME); }
    static constexpr const char* NAME = "PELLORIA_TEST_SETTING";
};

TEST(WholeNumberSetting, UnsetGivesTheFallbackAndSetGivesItsNumber) {
    {
        ScopedSetting unset;
        EXPECT_EQ(wholeNumberSetting(ScopedSetting::NAME, 42, 1, 100), 42u);
    }
    ScopedSetting set("77");
    EXPECT_EQ(wholeNumberSetting(ScopedSetting::NAME, 42, 1, 100), 77u);
}

TEST(WholeNumberSetting, AnythingElseStopsWithTheSettingItsValueAndTheRange) {
    for (const char* text : {"3e6", "", "-1", "101"}) {
        ScopedSetting set(text);
        try {
            wholeNumberSetting(ScopedSetting::NAME, 42, 1, 100);
            ADD_FAILURE() << "'" << text << "' was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("PELLORIA_TEST_SETTING='") + text +
                                                     "' is not a whole decimal number from 1 to 100");
        }
    }
}

} // namespace
