/*
 * Does the integer work behind number fields, spin bars and image scaling. Intermediate values are
 * held in 64 bits or capped, so extreme input ends at a limit or is refused instead of
 * overflowing.
 */
#include "core/framework/Numeric.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr size_t kMaxFieldBytes = 63;
// Past this the magnitude no longer matters: it is out of range already.
constexpr int kMagnitudeCap = 100000;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int Clamp(int nValue, int nMin, int nMax)
{
    if (nValue < nMin)
        return nMin;
    // With an inverted range the order of the tests decides: for 10 to 5, the value 7 gives 10 and
    // 12 gives 5. std::clamp would be undefined there.
    if (nValue >= nMax)
        return nMax;
    return nValue;
}

int ScalePixelPosition(int n, int nFrom, int nTo)
{
    if (nFrom <= 0 || nTo <= 0)
        return 0;
    // Pixel 5 going from 32 to 48 pixels gives 11 * 48 / 64 = 8. The 64-bit product holds for
    // every int.
    const int64_t nCentre = (2 * int64_t{n} + 1) * nTo / (2 * int64_t{nFrom});
    return static_cast<int>(std::clamp<int64_t>(nCentre, 0, nTo - 1));
}

namespace {

// Wide, so that a step from the edge of int cannot overflow.
int64_t RequestedPosition(ESpinRequest request, int nThumbPos, int nLineStep, int nPageStep,
                          const CSpinBar& bar)
{
    const int64_t nPos = bar.m_nPos;
    switch (request) {
    case SB_LINEUP:
        return nPos - nLineStep;
    case SB_LINEDOWN:
        return nPos + nLineStep;
    case SB_PAGEUP:
        return nPos - nPageStep;
    case SB_PAGEDOWN:
        return nPos + nPageStep;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return nThumbPos;
    case SB_TOP:
        return bar.m_nMin;
    case SB_BOTTOM:
        return bar.m_nMax;
    default:
        return nPos;
    }
}

} // namespace

int SpinPosition(ESpinRequest request, int nThumbPos, int nLineStep, int nPageStep,
                 const CSpinBar& bar)
{
    const int64_t nWide = RequestedPosition(request, nThumbPos, nLineStep, nPageStep, bar);
    // Saturates before narrowing. Otherwise a step down from INT_MAX could wrap to a negative
    // number and throw the bar to its minimum.
    const int nPos = static_cast<int>(std::clamp<int64_t>(nWide, INT_MIN, INT_MAX));
    return Clamp(nPos, bar.m_nMin, bar.m_nMax);
}

bool ReadIntegerField(const std::string& strText, int16_t& nValue)
{
    const std::string strField = strText.substr(0, kMaxFieldBytes);
    size_t i = 0;
    while (i < strField.size() && IsBlank(strField[i]))
        ++i;
    // Keeps the first byte after the blanks, sign included, for the zero test below.
    const char cFirst = i < strField.size() ? strField[i] : '\0';

    bool bNegative = false;
    if (i < strField.size() && (strField[i] == '+' || strField[i] == '-')) {
        bNegative = strField[i] == '-';
        ++i;
    }
    int nMagnitude = 0;
    while (i < strField.size() && IsDigit(strField[i])) {
        // The cap keeps a long run of digits from overflowing, yet stays outside the 16-bit range,
        // so "99999999" ends at 100000 and is refused.
        nMagnitude = std::min(nMagnitude * 10 + (strField[i] - '0'), kMagnitudeCap);
        ++i;
    }
    // Text without digits also has magnitude 0, so only a leading '0' proves that a zero was
    // typed.
    if (nMagnitude == 0 && cFirst != '0')
        return false;

    while (i < strField.size() && IsBlank(strField[i]))
        ++i;
    // Anything left over, as in "12x" or "1 2", refuses the whole field.
    if (i != strField.size())
        return false;

    // The sign goes on before the range test, so -32768 passes while 32768 fails.
    const int nNumber = bNegative ? -nMagnitude : nMagnitude;
    if (nNumber < INT16_MIN || nNumber > INT16_MAX)
        return false;
    nValue = static_cast<int16_t>(nNumber);
    return true;
}

std::string FormatInteger(int nValue)
{
    return std::to_string(nValue);
}
