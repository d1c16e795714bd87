/*
 * Reads and writes single values of an INI file, found by section and key. No file contents are
 * kept between calls: LoadText fetches the whole file, CIniText splits it into classified lines,
 * and the value is looked up or replaced there. A write joins the lines again and stores the whole
 * file, leaving the text of the other lines as it was. The Exchange functions use one call for
 * both directions, chosen by bLoad, and points and rectangles are stored as numbers separated by
 * spaces.
 */
#include "dialogs/ProfileFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/File.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What a "%d" scan skips.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLeadByte(char c)
{
    // char may be signed, and 0x81 would then be negative and match neither range. The bytes
    // between the ranges, 0xA0 to 0xDF, count as single characters; the half-width katakana lie
    // there.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case is folded for ASCII letters only: the second byte of a double-byte
// character may look like a letter and must match exactly.
bool SameName(const std::string& strA, const std::string& strB)
{
    // Equal lengths let one index serve both strings below.
    if (strA.size() != strB.size())
        return false;
    for (size_t i = 0; i < strA.size(); ++i) {
        // The bytes 83 41 and 83 61 are two different katakana, although 41 and 61 alone are A and
        // a. A lead byte at the very end has no partner and is compared as a single byte.
        if (IsLeadByte(strA[i]) && i + 1 < strA.size()) {
            if (strA[i] != strB[i] || strA[i + 1] != strB[i + 1])
                return false;
            ++i;
        } else if (FoldCase(strA[i]) != FoldCase(strB[i])) {
            return false;
        }
    }
    return true;
}

std::string Trim(const std::string& str)
{
    size_t nBegin = 0;
    size_t nEnd = str.size();
    while (nBegin < nEnd && IsBlank(str[nBegin]))
        ++nBegin;
    while (nEnd > nBegin && IsBlank(str[nEnd - 1]))
        --nEnd;
    return str.substr(nBegin, nEnd - nBegin);
}

// Cuts to nMax bytes without leaving half of a double-byte character.
std::string CutToBytes(const std::string& str, size_t nMax)
{
    size_t nKeep = 0;
    while (nKeep < str.size()) {
        // With nMax 3 and two double-byte characters, the first brings nKeep to 2 and the second
        // would reach 4, so 2 bytes are kept.
        size_t nChar = IsLeadByte(str[nKeep]) && nKeep + 1 < str.size() ? 2 : 1;
        if (nKeep + nChar > nMax)
            break;
        nKeep += nChar;
    }
    return str.substr(0, nKeep);
}

// The stops are passed with a count because they may include a NUL, which would end a plain C
// string. When no stop occurs, find_first_of returns npos and the minimum turns that into the full
// length.
std::string UpToFirstOf(const std::string& str, const char* pszStops, size_t nStops)
{
    return str.substr(0, std::min(str.find_first_of(pszStops, 0, nStops), str.size()));
}

// Values out of range stop at the nearest limit instead of wrapping: 40000 becomes 32767 and
// -40000 becomes -32768.
int16_t SaturateTo16(long nValue)
{
    return static_cast<int16_t>(std::clamp<long>(nValue, INT16_MIN, INT16_MAX));
}

// Accumulates digits from i on; stops growing once out of 16-bit reach.
long ReadDigits(const std::string& str, size_t& i)
{
    long nMagnitude = 0;
    // The cap of 100000 is above the 16-bit range, so SaturateTo16 still sees the number as too
    // large, while the product cannot overflow. Digits after the cap are still consumed, which
    // leaves i behind the whole number.
    for (; i < str.size() && IsDigit(str[i]); ++i)
        nMagnitude = std::min<long>(nMagnitude * 10 + (str[i] - '0'), 100000);
    return nMagnitude;
}

// One "%d": blanks, an optional sign, at least one digit.
std::optional<int> ScanInteger(const std::string& str, size_t& i)
{
    // Because i is moved along, repeated calls read a list: "12 -5" gives 12 and then -5. The
    // digit must follow the sign directly, so "- 5" gives nothing.
    while (i < str.size() && IsSpace(str[i]))
        ++i;
    bool bNegative = false;
    if (i < str.size() && (str[i] == '+' || str[i] == '-'))
        bNegative = str[i++] == '-';
    if (i >= str.size() || !IsDigit(str[i]))
        return std::nullopt;
    long nMagnitude = ReadDigits(str, i);
    return SaturateTo16(bNegative ? -nMagnitude : nMagnitude);
}

enum class ELineKind { Other, Section, Key };

// Text and line end together are the exact bytes of the line, and only they are written back.
// Kind, name and value are derived from the text by Classify for searching.
struct CIniLine {
    std::string m_strText; // without its line end
    std::string m_strEnd;  // "\r\n", "\n", or empty for a last line without one
    ELineKind m_kind = ELineKind::Other;
    std::string m_strName;  // section or key name
    std::string m_strValue; // key lines only
};

void Classify(CIniLine& line)
{
    const std::string strTrimmed = Trim(line.m_strText);
    if (!strTrimmed.empty() && strTrimmed.front() == '[') {
        line.m_kind = ELineKind::Section;
        // "[abc] x" gives the name "abc", and what follows the bracket is ignored. Without a
        // closing bracket the length becomes huge and substr takes the rest of the line.
        line.m_strName = Trim(strTrimmed.substr(1, strTrimmed.find(']') - 1));
        return;
    }
    // The first equals sign divides the line, so "a=b=c" is key "a" with value "b=c". Comments and
    // lines without the sign stay Other, which keeps them in the file but out of searches.
    size_t nEquals = strTrimmed.find('=');
    if (strTrimmed.empty() || strTrimmed.front() == ';' || nEquals == std::string::npos)
        return;
    line.m_kind = ELineKind::Key;
    line.m_strName = Trim(strTrimmed.substr(0, nEquals));
    // A value ends at a NUL byte (its readers see a C string) or a stray CR,
    // the same places where writing cuts it.
    line.m_strValue = Trim(UpToFirstOf(strTrimmed.substr(nEquals + 1), "\0\r", 2));
}

// The lines of an INI file, changed one key at a time.
class CIniText {
public:
    explicit CIniText(const std::string& strBytes)
    {
        size_t nStart = 0;
        // An empty file yields no lines at all, and a final newline does not start another one.
        while (nStart < strBytes.size()) {
            size_t nNewline = strBytes.find('\n', nStart);
            CIniLine line;
            if (nNewline == std::string::npos) {
                line.m_strText = strBytes.substr(nStart);
                nStart = strBytes.size();
            } else {
                line.m_strText = strBytes.substr(nStart, nNewline - nStart);
                line.m_strEnd = "\n";
                nStart = nNewline + 1;
            }
            // A CR belongs to the line end only in front of a newline; at the end of an unfinished
            // last line it stays in the text.
            if (!line.m_strEnd.empty() && !line.m_strText.empty() &&
                line.m_strText.back() == '\r') {
                line.m_strText.pop_back();
                line.m_strEnd = "\r\n";
            }
            Classify(line);
            m_lines.push_back(std::move(line));
        }
    }

    // Null means that the key is missing, whereas "key=" gives a pointer to an empty string. The
    // pointer leads into m_lines, so it must not outlive this object or be used after an
    // insertion.
    const std::string* FindValue(const std::string& strSection, const std::string& strKey) const
    {
        std::optional<size_t> nLine = FindKey(strSection, strKey);
        return nLine ? &m_lines[*nLine].m_strValue : nullptr;
    }

    void SetValue(const std::string& strSection, const std::string& strKey,
                  const std::string& strValue)
    {
        const std::string strText = strKey + "=" + strValue;
        if (std::optional<size_t> nLine = FindKey(strSection, strKey)) {
            // The whole text is replaced, including the old spelling of the key and blanks around
            // the equals sign; the line keeps its own line end.
            m_lines[*nLine].m_strText = strText;
            return;
        }
        if (std::optional<size_t> nLast = LastLineOfSection(strSection)) {
            InsertAfter(*nLast, strText);
            return;
        }
        // For an empty file size() - 1 wraps to size_t(-1), which InsertAfter accepts. The size is
        // taken again for the next call, so the key lands below the new header.
        InsertAfter(m_lines.size() - 1, "[" + strSection + "]");
        InsertAfter(m_lines.size() - 1, strText);
    }

    // As long as nothing was changed, this gives back exactly the bytes that were parsed;
    // WriteString relies on it to detect an unchanged file.
    std::string Bytes() const
    {
        std::string strBytes;
        for (const CIniLine& line : m_lines)
            strBytes += line.m_strText + line.m_strEnd;
        return strBytes;
    }

private:
    bool IsSection(const CIniLine& line, const std::string& strSection) const
    {
        return line.m_kind == ELineKind::Section && SameName(line.m_strName, strSection);
    }

    // The first matching key in any section of that name, in file order.
    std::optional<size_t> FindKey(const std::string& strSection, const std::string& strKey) const
    {
        // Keys above the first header belong to no section and are never found.
        bool bInSection = false;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const CIniLine& line = m_lines[i];
            if (line.m_kind == ELineKind::Section)
                bInSection = IsSection(line, strSection);
            else if (bInSection && line.m_kind == ELineKind::Key &&
                     SameName(line.m_strName, strKey))
                return i;
        }
        return std::nullopt;
    }

    // The last non-blank line of the first section of that name.
    std::optional<size_t> LastLineOfSection(const std::string& strSection) const
    {
        auto itHeader = std::find_if(m_lines.begin(), m_lines.end(), [&](const CIniLine& line) {
            return IsSection(line, strSection);
        });
        if (itHeader == m_lines.end())
            return std::nullopt;
        // A section without any entries gives its header line. For "[A]", "k=1", a blank line and
        // "[B]" the result is the line of k, so a new key goes in front of the blank line that
        // separates the sections.
        size_t nLast = static_cast<size_t>(itHeader - m_lines.begin());
        for (size_t i = nLast + 1; i < m_lines.size(); ++i) {
            if (m_lines[i].m_kind == ELineKind::Section)
                break;
            if (!Trim(m_lines[i].m_strText).empty())
                nLast = i;
        }
        return nLast;
    }

    // New lines end the way the file's lines already do.
    std::string LineEnd() const
    {
        for (const CIniLine& line : m_lines)
            if (!line.m_strEnd.empty())
                return line.m_strEnd;
        return "\n";
    }

    // nAfter may be size_t(-1): at the start of an empty file.
    void InsertAfter(size_t nAfter, const std::string& strText)
    {
        const std::string strEnd = LineEnd();
        // A last line without a line end gets one first, or the new text would run on in the same
        // line.
        if (nAfter < m_lines.size() && m_lines[nAfter].m_strEnd.empty())
            m_lines[nAfter].m_strEnd = strEnd;
        CIniLine line;
        line.m_strText = strText;
        line.m_strEnd = strEnd;
        Classify(line);
        // For size_t(-1) the addition wraps to 0, the start of the file.
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(nAfter + 1), line);
    }

    std::vector<CIniLine> m_lines;
};

// The whole file, or nothing. A missing file is an empty text only when
// bMissingIsEmpty; a file too large to be a settings file is not read.
std::optional<std::string> LoadText(const std::string& strPath, bool bMissingIsEmpty)
{
    CFile file;
    EFileCause cause = file.Open(strPath);
    if (cause == EFileCause::NotFound && bMissingIsEmpty)
        return std::string();
    if (cause != EFileCause::None || file.GetLength() > CProfileFile::s_nMaxFileBytes)
        return std::nullopt;
    try {
        std::string strBytes(static_cast<size_t>(file.GetLength()), '\0');
        // Fewer bytes may arrive than the length promised; the resize drops the unused zeros at
        // the end.
        strBytes.resize(file.Read(strBytes.data(), strBytes.size()));
        return strBytes;
    } catch (const CFileException&) {
        // A failed read must not look like an empty file, since WriteString would then replace the
        // settings with a single key.
        return std::nullopt;
    }
}

bool HasAnyOf(const std::string& str, const char* pszChars, size_t nChars)
{
    return str.find_first_of(pszChars, 0, nChars) != std::string::npos;
}

// A name that would not read back as itself is not written.
bool IsWritableName(const std::string& strName, const char* pszForbidden, size_t nForbidden)
{
    return !strName.empty() && Trim(strName) == strName &&
           !HasAnyOf(strName, pszForbidden, nForbidden);
}

} // namespace

// pValues must hold nCount numbers already set to their defaults, because reading stops at the
// first one missing. With defaults 0 0 640 480, the text "10 20" gives 10 20 640 480.
void CProfileFile::ReadNumbers(const std::string& strSection, const std::string& strKey,
                               int* pValues, int nCount) const
{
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
    int anValues[2] = {ptDefault.x, ptDefault.y};
    ReadNumbers(strSection, strKey, anValues, 2);
    pt = {anValues[0], anValues[1]};
}

void CProfileFile::ExchangeRect(bool bLoad, const std::string& strSection,
                                const std::string& strKey, CRect& rc, const CRect& rcDefault) const
{
    // The order left, top, right, bottom must be the same here and in the loading half below.
    if (!bLoad) {
        WriteString(strSection, strKey,
                    std::to_string(rc.left) + " " + std::to_string(rc.top) + " " +
                        std::to_string(rc.right) + " " + std::to_string(rc.bottom));
        return;
    }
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
    std::optional<std::string> strBytes = LoadText(m_strPath, false);
    const std::string* pValue = nullptr;
    // Declared outside the block because pValue points into it and is still used in the return
    // statement.
    std::optional<CIniText> text;
    if (strBytes) {
        text.emplace(*strBytes);
        pValue = text->FindValue(strSection, strKey);
    }
    // The default is cut to the same length as a stored value. A key that is present but empty
    // gives an empty string, not the default.
    return CutToBytes(pValue ? *pValue : strDefault, s_nMaxValueBytes);
}

bool CProfileFile::WriteString(const std::string& strSection, const std::string& strKey,
                               const std::string& strValue) const
{
    // A bracket or equals sign would end the name early when read back, and a line break would
    // split the line. A key starting with '[' or ';' would be taken for a header or a comment. The
    // count of 4 includes the NUL.
    if (!IsWritableName(strSection, "]\r\n\0", 4) || !IsWritableName(strKey, "=\r\n\0", 4) ||
        strKey.front() == '[' || strKey.front() == ';')
        return false;
    // A missing file counts as empty and is created by the write. One that exists but cannot be
    // loaded makes the call fail, so it is not overwritten.
    std::optional<std::string> strOld = LoadText(m_strPath, true);
    if (!strOld)
        return false;
    CIniText text(*strOld);
    // A value cannot bring in lines of its own: "a\nb=1" is stored as "a".
    text.SetValue(strSection, strKey, UpToFirstOf(strValue, "\r\n\0", 3));
    const std::string strNew = text.Bytes();
    // Setting a value that is already there counts as success and leaves the file untouched.
    if (strNew == *strOld)
        return true;
    return WriteWholeFile(m_strPath, strNew.data(), strNew.size()) == EFileCause::None;
}

int16_t CProfileFile::ReadInt(const std::string& strSection, const std::string& strKey,
                              int16_t nDefault) const
{
    std::optional<std::string> strBytes = LoadText(m_strPath, false);
    if (!strBytes)
        return nDefault;
    CIniText text(*strBytes);
    const std::string* pValue = text.FindValue(strSection, strKey);
    if (!pValue)
        return nDefault;
    size_t i = 0;
    // Only the digits at the start count, so "12abc" reads as 12. A key whose value has none there
    // gives 0, since nDefault is for a missing key or an unreadable file.
    return SaturateTo16(ReadDigits(*pValue, i));
}

bool CProfileFile::WriteInt(const std::string& strSection, const std::string& strKey,
                            int nValue) const
{
    return WriteString(strSection, strKey, std::to_string(nValue));
}
