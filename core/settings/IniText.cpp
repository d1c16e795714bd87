/*
 * Splits INI bytes into lines, classifies each as section, key or other, and edits single lines so
 * that Bytes can join the rest unchanged. The constructor and the edits both run Classify, which
 * keeps the parsed name and value in step with a line's text. Lookups go through FindKey; SetValue
 * either replaces the line found there or places a new one with InsertAfter. LoadIniFile supplies
 * the bytes from disk and reports failure by status.
 */
#include "core/settings/IniText.h"

#include <algorithm>

#include "core/framework/File.h"

namespace Ini {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLeadByte(char c)
{
    // Plain char may be signed, and then a byte such as 0x81 would be negative and miss both
    // ranges.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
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

std::string UpToFirstOf(const std::string& str, const char* pszStops, size_t nStops)
{
    // When no stop byte occurs, find_first_of gives npos and the minimum keeps the whole text. The
    // explicit count lets a NUL be one of the stops.
    return str.substr(0, std::min(str.find_first_of(pszStops, 0, nStops), str.size()));
}

} // namespace Ini

using namespace Ini;

namespace {

char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case is folded for ASCII letters only: the second byte of a double-byte
// character may look like a letter and must match exactly.
bool SameName(const std::string& strA, const std::string& strB)
{
    if (strA.size() != strB.size())
        return false;
    for (size_t i = 0; i < strA.size(); ++i) {
        // Both bytes are compared as they are and skipped together, so 0x83 0x61 does not match
        // 0x83 0x41 although 0x61 and 0x41 are the letters a and A.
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

} // namespace

CIniText::CIniText(const std::string& strBytes)
{
    size_t nStart = 0;
    // Text that ends in a newline gets no extra empty line after it, and empty input gives no
    // lines at all; either way Bytes returns exactly what came in.
    while (nStart < strBytes.size()) {
        size_t nNewline = strBytes.find('\n', nStart);
        CLine line;
        if (nNewline == std::string::npos) {
            line.m_strText = strBytes.substr(nStart);
            nStart = strBytes.size();
        } else {
            line.m_strText = strBytes.substr(nStart, nNewline - nStart);
            line.m_strEnd = "\n";
            nStart = nNewline + 1;
        }
        // A CR counts as part of the line end only right before a newline. One at the very end of
        // the file stays in the text, so that it is written back.
        if (!line.m_strEnd.empty() && !line.m_strText.empty() && line.m_strText.back() == '\r') {
            line.m_strText.pop_back();
            line.m_strEnd = "\r\n";
        }
        Classify(line);
        m_lines.push_back(std::move(line));
    }
}

// Sets the kind only for sections and keys; for a blank line, a comment or a line without an
// equals sign it leaves the kind as it came, which is Other for a new line.
void CIniText::Classify(CLine& line)
{
    const std::string strTrimmed = Trim(line.m_strText);
    if (!strTrimmed.empty() && strTrimmed.front() == '[') {
        line.m_kind = ELineKind::Section;
        // In [abc] the bracket is at 4, so 3 characters are taken from 1 on. Without a closing
        // bracket the count is huge and substr stops at the end of the line.
        line.m_strName = Trim(strTrimmed.substr(1, strTrimmed.find(']') - 1));
        return;
    }
    size_t nEquals = strTrimmed.find('=');
    if (strTrimmed.empty() || strTrimmed.front() == ';' || nEquals == std::string::npos)
        return;
    line.m_kind = ELineKind::Key;
    // The first equals sign divides the line: a=b=c is key a with value b=c.
    line.m_strName = Trim(strTrimmed.substr(0, nEquals));
    // A value ends at a NUL byte (its readers see a C string) or a stray CR,
    // the same places where writing cuts it.
    line.m_strValue = Trim(UpToFirstOf(strTrimmed.substr(nEquals + 1), "\0\r", 2));
}

const std::string* CIniText::FindValue(const std::string& strSection,
                                       const std::string& strKey) const
{
    std::optional<size_t> nLine = FindKey(strSection, strKey);
    // The pointer goes into m_lines and must not be used after a later SetValue, which may change
    // or move the lines.
    return nLine ? &m_lines[*nLine].m_strValue : nullptr;
}

void CIniText::SetValue(const std::string& strSection, const std::string& strKey,
                        const std::string& strValue)
{
    // The text is taken as one line: the caller must have removed line breaks, or the stored line
    // would read back as several.
    const std::string strText = strKey + "=" + strValue;
    if (std::optional<size_t> nLine = FindKey(strSection, strKey)) {
        CLine& line = m_lines[*nLine];
        // Only the text is replaced; the line keeps its own end, and blanks around the old key or
        // value go.
        line.m_strText = strText;
        Classify(line);
        return;
    }
    if (std::optional<size_t> nLast = LastLineOfSection(strSection)) {
        InsertAfter(*nLast, strText);
        return;
    }
    InsertAfter(m_lines.size() - 1, "[" + strSection + "]");
    // The size is read again here, so the key lands after the header just added.
    InsertAfter(m_lines.size() - 1, strText);
}

std::string CIniText::Bytes() const
{
    std::string strBytes;
    for (const CLine& line : m_lines)
        strBytes += line.m_strText + line.m_strEnd;
    return strBytes;
}

bool CIniText::IsSection(const CLine& line, const std::string& strSection) const
{
    return line.m_kind == ELineKind::Section && SameName(line.m_strName, strSection);
}

std::optional<size_t> CIniText::FindKey(const std::string& strSection,
                                        const std::string& strKey) const
{
    bool bInSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const CLine& line = m_lines[i];
        // Each header decides anew, so a second section of the same name is searched too, while
        // keys above the first header are never found.
        if (line.m_kind == ELineKind::Section)
            bInSection = IsSection(line, strSection);
        else if (bInSection && line.m_kind == ELineKind::Key && SameName(line.m_strName, strKey))
            return i;
    }
    return std::nullopt;
}

// The last non-blank line of the first section of that name.
std::optional<size_t> CIniText::LastLineOfSection(const std::string& strSection) const
{
    auto itHeader = std::find_if(m_lines.begin(), m_lines.end(),
                                 [&](const CLine& line) { return IsSection(line, strSection); });
    if (itHeader == m_lines.end())
        return std::nullopt;
    size_t nLast = static_cast<size_t>(itHeader - m_lines.begin());
    for (size_t i = nLast + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].m_kind == ELineKind::Section)
            break;
        // Blank lines before the next header are passed over: with a header at 0, a key at 1, a
        // blank at 2 and the next header at 3, the result is 1, and the gap stays below the new
        // key.
        if (!Trim(m_lines[i].m_strText).empty())
            nLast = i;
    }
    return nLast;
}

// New lines end the way the file's lines already do.
std::string CIniText::LineEnd() const
{
    for (const CLine& line : m_lines)
        if (!line.m_strEnd.empty())
            return line.m_strEnd;
    return "\n";
}

// nAfter may be size_t(-1): at the start of an empty file.
void CIniText::InsertAfter(size_t nAfter, const std::string& strText)
{
    const std::string strEnd = LineEnd();
    // A last line without an end must get one first, or the new text would run on in the same
    // line.
    if (nAfter < m_lines.size() && m_lines[nAfter].m_strEnd.empty())
        m_lines[nAfter].m_strEnd = strEnd;
    CLine line;
    line.m_strText = strText;
    line.m_strEnd = strEnd;
    Classify(line);
    // For size_t(-1) the sum wraps to 0, which inserts at the beginning.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(nAfter + 1), line);
}

CFileStatus LoadIniFile(const std::string& strPath, bool bMissingIsEmpty, std::string& strBytes)
{
    strBytes.clear();
    CFile file;
    EFileCause cause = file.Open(strPath);
    if (cause == EFileCause::NotFound && bMissingIsEmpty)
        return CFileStatus::Ok();
    if (cause != EFileCause::Ok)
        return CFileStatus::Fail(cause);
    // Checked before the buffer is sized, so a huge file costs no memory.
    if (file.GetLength() > kMaxIniFileBytes)
        return CFileStatus::Fail(EFileCause::BadFormat,
                                 std::to_string(file.GetLength()) +
                                     " bytes, more than a settings file may hold (1 MiB)");
    try {
        strBytes.resize(static_cast<size_t>(file.GetLength()));
        // Shrinks the text to the bytes really read, in case there were fewer than the length
        // promised.
        strBytes.resize(file.Read(strBytes.data(), strBytes.size()));
    } catch (const CFileException& e) {
        // A failed read leaves no partial text behind for the caller to take as the file.
        strBytes.clear();
        return CFileStatus::Fail(e.m_cause);
    }
    return CFileStatus::Ok();
}
