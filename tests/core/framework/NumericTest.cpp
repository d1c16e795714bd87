/*
 * Checks the small number helpers behind the input fields and spin bars: clamping, reading a
 * 16-bit integer from text, writing one, and working out a bar's new position. The field and spin
 * tests are tables, where each row holds the input and the value expected afterwards. Refused
 * input leaves the caller's number alone, while a position out of range is moved to the nearest
 * end.
 */
#include "core/framework/Numeric.h"

#include <gtest/gtest.h>

namespace {

TEST(Clamp, BringsAValueIntoRange)
{
    EXPECT_EQ(Clamp(-5, 0, 31), 0);
    EXPECT_EQ(Clamp(0, 0, 31), 0);
    EXPECT_EQ(Clamp(17, 0, 31), 17);
    EXPECT_EQ(Clamp(31, 0, 31), 31);
    EXPECT_EQ(Clamp(45, 0, 31), 31);
    // An empty range: below min gives min, anything else max.
    EXPECT_EQ(Clamp(3, 5, 2), 5);
    // Here the value is above both bounds; with the line before, it fixes the order of the
    // comparisons, min before max.
    EXPECT_EQ(Clamp(7, 5, 2), 2);
}

struct FieldCase {
    const char* pszName;
    const char* pszText;
    bool bOk;
    int16_t nValue; // the value afterwards; 99 (the start) when reading fails
};

// Prints the text in quotes, so blanks at its ends can be seen in a failure report.
void PrintTo(const FieldCase& c, std::ostream* pOut)
{
    *pOut << '"' << c.pszText << '"';
}

class IntegerFieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(IntegerFieldTable, ReadsOnlyAWholeSixteenBitInteger)
{
    const FieldCase& c = GetParam();
    // No accepted row gives 99, so a 99 afterwards means the variable wasn't written.
    int16_t nValue = 99;
    EXPECT_EQ(ReadIntegerField(c.pszText, nValue), c.bOk);
    EXPECT_EQ(nValue, c.nValue);
}

// The 7 is the 64th byte. Reading it would give 7, while stopping after 63 gives 0. The string
// lives at file scope because FieldCase keeps only a pointer to its text.
const std::string s_str63Zeros7 = std::string(63, '0') + "7";
// 5 and 62 blanks fill the 63 bytes that count, so the x behind them, which would otherwise refuse
// the text, isn't seen.
const std::string s_strNumberThenLongBlanks = "5" + std::string(62, ' ') + "x";

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerFieldTable,
    ::testing::Values(
        FieldCase{"LeadingZeros", "007", true, 7}, FieldCase{"PlusSignAndBlanks", " +5 ", true, 5},
        FieldCase{"TabsAround", "\t-12\t", true, -12}, FieldCase{"Lowest", "-32768", true, -32768},
        FieldCase{"Highest", "32767", true, 32767}, FieldCase{"Zero", "0", true, 0},
        FieldCase{"ZeroAfterBlanks", "  0", true, 0},
        FieldCase{"MinusZeroRefused", "-0", false, 99},
        FieldCase{"PlusZeroRefused", "+0", false, 99}, FieldCase{"EmptyRefused", "", false, 99},
        FieldCase{"BlanksRefused", "   ", false, 99}, FieldCase{"SignAloneRefused", "-", false, 99},
        FieldCase{"LettersRefused", "abc", false, 99},
        FieldCase{"BlankAfterSignRefused", "- 5", false, 99},
        FieldCase{"TwoNumbersRefused", "1 2", false, 99},
        FieldCase{"LetterAfterDigitsRefused", "12x", false, 99},
        FieldCase{"AboveHighestRefused", "32768", false, 99},
        FieldCase{"BelowLowestRefused", "-32769", false, 99},
        FieldCase{"ThirtyDigitsRefused", "123456789012345678901234567890", false, 99},
        // Only the first 63 bytes count.
        FieldCase{"DigitPast63BytesIgnored", s_str63Zeros7.c_str(), true, 0},
        FieldCase{"LetterPast63BytesIgnored", s_strNumberThenLongBlanks.c_str(), true, 5}),
    [](const auto& p) { return std::string(p.param.pszName); });

TEST(FormatInteger, WritesASignedDecimal)
{
    EXPECT_EQ(FormatInteger(-128), "-128");
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(32767), "32767");
}

struct SpinCase {
    const char* pszName;
    CSpinBar bar;
    ESpinRequest request;
    // Matters only to the two thumb requests; the unknown code passes 50 here and the position
    // still stays 0.
    int nThumb;
    int nLine;
    int nPage;
    int nExpected;
};

void PrintTo(const SpinCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class SpinTable : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinTable, GivesThePositionWithinTheBar)
{
    const SpinCase& c = GetParam();
    EXPECT_EQ(SpinPosition(c.request, c.nThumb, c.nLine, c.nPage, c.bar), c.nExpected);
}

// Bar 1010 (wait): -99 ... -1. Bar 1013 (move X): -127 ... 128.
const CSpinBar s_waitAt1{-1, -99, -1};
// Bars hold the negated value, so position 128 stands for a move of -128 and the range -127 to 128
// covers moves from 127 down to -128.
const CSpinBar s_moveAtMinus128{128, -127, 128};
const CSpinBar s_moveAt0{0, -127, 128};

// Up requests subtract and down requests add, then the result is clamped. In the wait bar, an up
// arrow goes from -1 to -2, which is a wait of 2. In the move bar at 128, a page down would reach
// 132 and stays at 128, while a page up gives 124.
INSTANTIATE_TEST_SUITE_P(
    Requests, SpinTable,
    ::testing::Values(SpinCase{"WaitLowerArrowStaysAt1", s_waitAt1, SB_LINEDOWN, 0, 1, 10, -1},
                      SpinCase{"WaitUpperArrowGives2", s_waitAt1, SB_LINEUP, 0, 1, 10, -2},
                      SpinCase{"MovePageDownStays", s_moveAtMinus128, SB_PAGEDOWN, 0, 1, 4, 128},
                      SpinCase{"MovePageUpGives124", s_moveAtMinus128, SB_PAGEUP, 0, 1, 4, 124},
                      SpinCase{"EndScrollKeepsPosition", {-2, -99, -1}, SB_ENDSCROLL, 0, 1, 10, -2},
                      SpinCase{"UnknownCodeKeepsPosition", s_moveAt0, ESpinRequest(42), 50, 1, 4,
                               0},
                      SpinCase{"Top", s_moveAt0, SB_TOP, 0, 1, 4, -127},
                      SpinCase{"Bottom", s_moveAt0, SB_BOTTOM, 0, 1, 4, 128},
                      SpinCase{"ThumbPosition", s_moveAt0, SB_THUMBPOSITION, 17, 1, 4, 17},
                      SpinCase{"ThumbTrackClamped", s_moveAt0, SB_THUMBTRACK, 500, 1, 4, 128}),
    [](const ::testing::TestParamInfo<SpinCase>& param) { return param.param.pszName; });

} // namespace
