// Every input kept under data/NAME (crashes, leaks and failed properties
// once found, and the faults found from outside) goes through the fuzz
// target NAME again.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "TestUtil.h"

// Turns a failed property into an exception carrying the condition and its place, so the test
// below can report it and go on to the next input.
void FuzzCheckFailed(const char* pszCondition, const char* pszFile, int nLine)
{
    throw std::runtime_error(std::string(pszCondition) + " (" + pszFile + ":" +
                             std::to_string(nLine) + ")");
}

namespace {

struct CTarget {
    const char* pszName;
    void (*pfnFuzz)(const uint8_t*, size_t);
};

// Each name serves twice, as the folder under the test data and as the test's suffix, so it must
// be unique and hold only letters, digits or underscores.
const CTarget s_aTargets[] = {
    {"vx", FuzzVx},
    {"cursor", FuzzCursorIcon},
    {"ani", FuzzAni},
    {"settings", FuzzSettings},
    {"metafile", FuzzMetaFile},
    {"convert", FuzzConvert},
    {"xcursor", FuzzXCursor},
};

// GoogleTest finds this by argument lookup; without it a failing parameter is printed as raw
// bytes.
void PrintTo(const CTarget& target, std::ostream* pOut)
{
    *pOut << target.pszName;
}

class FuzzRegression : public ::testing::TestWithParam<CTarget> {};

TEST_P(FuzzRegression, KeptInputsHoldTheirProperties)
{
    const std::filesystem::path dir = std::filesystem::path(POMREL_TEST_DATA) / GetParam().pszName;
    // A missing folder fails here, but an empty one passes without running any input.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Names the input file in any failure reported within this turn of the loop.
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes input = ReadBytes(entry.path().string());
        EXPECT_NO_THROW(GetParam().pfnFuzz(input.data(), input.size()));
    }
    RemoveFuzzFiles();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(s_aTargets),
                         [](const auto& p) { return std::string(p.param.pszName); });

} // namespace
