#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/FileError.h"

// The bytes of an INI file as lines, read and changed one key at a time.
// Section and key names match without regard to case (ASCII letters only);
// values are bytes passed unchanged, with blanks around them dropped.
// Everything not changed is kept byte for byte: CRLF and LF lines, a last
// line without an end, comments, other sections.

namespace Ini {

bool IsBlank(char c);
// The first byte of a double-byte Shift-JIS character.
bool IsLeadByte(char c);
// Without the blanks (space, tab) at either end.
std::string Trim(const std::string& str);
// The text before the first of the nStops bytes at pszStops.
std::string UpToFirstOf(const std::string& str, const char* pszStops, size_t nStops);

} // namespace Ini

class CIniText {
public:
    explicit CIniText(const std::string& strBytes);

    // The value of the first matching key in any section of that name, in
    // file order; nullptr when there is none.
    const std::string* FindValue(const std::string& strSection, const std::string& strKey) const;
    // A present key replaces its own line; a new key goes after the last
    // non-blank line of its section; a missing section is added at the end.
    void SetValue(const std::string& strSection, const std::string& strKey,
                  const std::string& strValue);
    std::string Bytes() const;

private:
    enum class ELineKind { Other, Section, Key };
    struct CLine {
        std::string m_strText; // without its line end
        std::string m_strEnd;  // "\r\n", "\n", or empty for a last line without one
        ELineKind m_kind = ELineKind::Other;
        std::string m_strName;  // section or key name
        std::string m_strValue; // key lines only
    };

    static void Classify(CLine& line);
    bool IsSection(const CLine& line, const std::string& strSection) const;
    std::optional<size_t> FindKey(const std::string& strSection, const std::string& strKey) const;
    std::optional<size_t> LastLineOfSection(const std::string& strSection) const;
    std::string LineEnd() const;
    void InsertAfter(size_t nAfter, const std::string& strText);

    std::vector<CLine> m_lines;
};

// A settings file larger than this is not read and not rewritten.
constexpr size_t kMaxIniFileBytes = 1024 * 1024;

// The whole file into strBytes. A missing file is an empty text only when
// bMissingIsEmpty; a file larger than kMaxIniFileBytes is refused.
CFileStatus LoadIniFile(const std::string& strPath, bool bMissingIsEmpty, std::string& strBytes);
