/*
 * Reads and writes single INI values, either straight in a file or in a CIniText held by the
 * caller. The Exchange methods turn points, rectangles, strings and numbers into one text value
 * and back, and all end in ReadString, WriteString, ReadInt or WriteInt. With a file, each of
 * these calls loads and parses it again. With a text in memory, changes stay there until its owner
 * writes Bytes out, and that text must outlive this object.
 */
#include "core/settings/ProfileFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/framework/File.h"
#include "core/settings/IniText.h"

using namespace Ini;

namespace {

// What a "%d" scan skips.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Cuts to nMax bytes without leaving half of a double-byte character. A
// cut that ends in blanks drops them too: the file could not give them back
// (values are read without their blanks), so every save would change it.
std::string CutToBytes(const std::string& str, size_t nMax)
{
    if (str.size() <= nMax)
        return str;
    // Walks from the start, because a byte taken alone does not tell whether it is the second half
    // of a character. With a limit of 255 and a double-byte character starting at 254, the cut
    // falls at 254.
    size_t nKeep = 0;
    while (nKeep < str.size()) {
        size_t nChar = IsLeadByte(str[nKeep]) && nKeep + 1 < str.size() ? 2 : 1;
        if (nKeep + nChar > nMax)
            break;
        nKeep += nChar;
    }
    while (nKeep > 0 && IsBlank(str[nKeep - 1]))
        --nKeep;
    return str.substr(0, nKeep);
}

int16_t SaturateTo16(long nValue)
{
    return static_cast<int16_t>(std::clamp<long>(nValue, INT16_MIN, INT16_MAX));
}

// Accumulates digits from i on; stops growing once out of 16-bit reach.
long ReadDigits(const std::string& str, size_t& i)
{
    long nMagnitude = 0;
    // The cap keeps long input from overflowing, yet lies beyond the 16-bit range, so saturation
    // still gives the right limit. All digits are consumed, which leaves i behind the whole number
    // for the next scan.
    for (; i < str.size() && IsDigit(str[i]); ++i)
        nMagnitude = std::min<long>(nMagnitude * 10 + (str[i] - '0'), 100000);
    return nMagnitude;
}

// One "%d": blanks, an optional sign, at least one digit.
std::optional<int> ScanInteger(const std::string& str, size_t& i)
{
    // Since blanks may be missing too, 12-3 scans as 12 and then -3, while 10,20 gives 10 and
    // stops at the comma.
    while (i < str.size() && IsSpace(str[i]))
        ++i;
    bool bNegative = false;
    if (i < str.size() && (str[i] == '+' || str[i] == '-'))
        bNegative = str[i++] == '-';
    if (i >= str.size() || !IsDigit(str[i]))
        return std::nullopt;
    long nMagnitude = ReadDigits(str, i);
    // The sign is applied before the limits, so -40000 becomes -32768.
    return SaturateTo16(bNegative ? -nMagnitude : nMagnitude);
}

bool HasAnyOf(const std::string& str, const char* pszChars, size_t nChars)
{
    return str.find_first_of(pszChars, 0, nChars) != std::string::npos;
}

// A name that would not read back as itself is not written.
bool IsWritableName(const std::string& strName, const char* pszForbidden, size_t nForbidden)
{
    // Blanks at either end are refused because reading trims names, and the key would then not be
    // found again. The count is passed along since the forbidden bytes include NUL.
    return !strName.empty() && Trim(strName) == strName &&
           !HasAnyOf(strName, pszForbidden, nForbidden);
}

} // namespace

void CProfileFile::ReadNumbers(const std::string& strSection, const std::string& strKey,
                               int* pValues, int nCount) const
{
    // A missing key reads as empty text here, so the first scan fails and the caller's values all
    // stay.
    const std::string strValue = ReadString(strSection, strKey, std::string());
    size_t i = 0;
    for (int n = 0; n < nCount; ++n) {
        std::optional<int> nRead = ScanInteger(strValue, i);
        if (!nRead)
            return;
        pValues[n] = *nRead;
    }
}

void CProfileFile::ExchangePoint(bool bLoad, const std::string& strSection,
                                 const std::string& strKey, CPoint& pt,
                                 const CPoint& ptDefault) const
{
    if (!bLoad) {
        WriteString(strSection, strKey, std::to_string(pt.x) + " " + std::to_string(pt.y));
        return;
    }
    // The defaults go in first and are overwritten one by one: a stored value of just 120 gives x
    // 120 and the default y.
    int anValues[2] = {ptDefault.x, ptDefault.y};
    ReadNumbers(strSection, strKey, anValues, 2);
    pt = {anValues[0], anValues[1]};
}

void CProfileFile::ExchangeRect(bool bLoad, const std::string& strSection,
                                const std::string& strKey, CRect& rc, const CRect& rcDefault) const
{
    if (!bLoad) {
        WriteString(strSection, strKey,
                    std::to_string(rc.left) + " " + std::to_string(rc.top) + " " +
                        std::to_string(rc.right) + " " + std::to_string(rc.bottom));
        return;
    }
    // The order left, top, right, bottom must match the order written above, as the file holds
    // bare numbers.
    int anValues[4] = {rcDefault.left, rcDefault.top, rcDefault.right, rcDefault.bottom};
    ReadNumbers(strSection, strKey, anValues, 4);
    rc = {anValues[0], anValues[1], anValues[2], anValues[3]};
}

void CProfileFile::ExchangeString(bool bLoad, const std::string& strSection,
                                  const std::string& strKey, std::string& str,
                                  const std::string& strDefault) const
{
    if (bLoad)
        str = ReadString(strSection, strKey, strDefault);
    else
        WriteString(strSection, strKey, str);
}

void CProfileFile::ExchangeInt(bool bLoad, const std::string& strSection, const std::string& strKey,
                               int16_t& n, int16_t nDefault) const
{
    if (bLoad)
        n = ReadInt(strSection, strKey, nDefault);
    else
        WriteInt(strSection, strKey, n);
}

std::string CProfileFile::ReadString(const std::string& strSection, const std::string& strKey,
                                     const std::string& strDefault) const
{
    const std::string* pValue = nullptr;
    // Declared outside the branch because pValue points into its lines and is still read at the
    // return.
    std::optional<CIniText> fileText;
    if (m_pText) {
        pValue = m_pText->FindValue(strSection, strKey);
    } else {
        std::string strBytes;
        // Any failure to load, an oversized file included, ends in the default just as a missing
        // key does.
        if (LoadIniFile(m_strPath, false, strBytes)) {
            fileText.emplace(strBytes);
            pValue = fileText->FindValue(strSection, strKey);
        }
    }
    // The default is cut by the same limit as a stored value.
    return CutToBytes(pValue ? *pValue : strDefault, s_nMaxValueBytes);
}

bool CProfileFile::WriteString(const std::string& strSection, const std::string& strKey,
                               const std::string& strValue) const
{
    // A key starting with [ would read back as a section and one starting with ; as a comment. The
    // empty name is turned away first, which front() relies on.
    if (!IsWritableName(strSection, "]\r\n\0", 4) || !IsWritableName(strKey, "=\r\n\0", 4) ||
        strKey.front() == '[' || strKey.front() == ';')
        return false;
    // Without the cut, whatever follows a line break would become a line of its own in the file,
    // perhaps even a new section.
    const std::string strLine = UpToFirstOf(strValue, "\r\n\0", 3);
    if (m_pText) {
        m_pText->SetValue(strSection, strKey, strLine);
        return true;
    }
    std::string strOld;
    // Here a missing file counts as empty, so the first write creates it; other failures stop
    // before an unread file could be overwritten.
    if (!LoadIniFile(m_strPath, true, strOld))
        return false;
    CIniText text(strOld);
    text.SetValue(strSection, strKey, strLine);
    const std::string strNew = text.Bytes();
    // Saving a value that is already there leaves the file untouched and still counts as success.
    if (strNew == strOld)
        return true;
    return static_cast<bool>(WriteWholeFile(m_strPath, strNew.data(), strNew.size()));
}

int16_t CProfileFile::ReadInt(const std::string& strSection, const std::string& strKey,
                              int16_t nDefault) const
{
    const std::string* pValue = nullptr;
    std::optional<CIniText> fileText;
    if (m_pText) {
        pValue = m_pText->FindValue(strSection, strKey);
    } else {
        std::string strBytes;
        // Unlike a present key without leading digits, which gives 0, a file that cannot be loaded
        // gives the default.
        if (!LoadIniFile(m_strPath, false, strBytes))
            return nDefault;
        fileText.emplace(strBytes);
        pValue = fileText->FindValue(strSection, strKey);
    }
    if (!pValue)
        return nDefault;
    size_t i = 0;
    // Stops at the first byte that is not a digit and then limits the result: 12abc gives 12 and
    // 70000 gives 32767.
    return SaturateTo16(ReadDigits(*pValue, i));
}

bool CProfileFile::WriteInt(const std::string& strSection, const std::string& strKey,
                            int nValue) const
{
    return WriteString(strSection, strKey, std::to_string(nValue));
}
