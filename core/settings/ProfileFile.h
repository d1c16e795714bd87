#pragma once

#include <cstdint>
#include <string>

#include "core/framework/Types.h"
#include "core/settings/IniText.h"

// Reads and writes single keys of an INI file. Section and key names match
// without regard to case; values are bytes (Shift-JIS) passed unchanged,
// with blanks around them dropped on reading.
//
// Every write reads the whole file, changes one line and writes the file
// back through CSafeFileWriter, so a failed write leaves the old file as it
// was. A key that is present replaces its own line (the first one when the
// key is doubled); a new key goes after the last non-blank line of its
// section; a missing section is added at the end. Everything else in the
// file is kept byte for byte. Lines written anew end like the file's first
// line (CRLF or LF); a new file uses LF. CRLF and LF are both read.
//
// Numbers read from the file are kept within -32768 ... 32767.
class CProfileFile {
public:
    explicit CProfileFile(const std::string& strPath) : m_strPath(strPath) {}
    // Reads and writes the keys of a text in memory instead; nothing goes to
    // a file, so many keys can be saved in one write.
    explicit CProfileFile(CIniText& text) : m_pText(&text) {}

    // Each exchange reads (bLoad) into the field, or writes the field.
    void ExchangePoint(bool bLoad, const std::string& strSection, const std::string& strKey,
                       CPoint& pt, const CPoint& ptDefault) const;
    void ExchangeRect(bool bLoad, const std::string& strSection, const std::string& strKey,
                      CRect& rc, const CRect& rcDefault) const;
    void ExchangeString(bool bLoad, const std::string& strSection, const std::string& strKey,
                        std::string& str, const std::string& strDefault) const;
    void ExchangeInt(bool bLoad, const std::string& strSection, const std::string& strKey,
                     int16_t& n, int16_t nDefault) const;

    // The key's value cut to 255 bytes (never inside a double-byte character,
    // and without blanks where the cut falls), or strDefault when the file, the section or the key
    // is missing.
    std::string ReadString(const std::string& strSection, const std::string& strKey,
                           const std::string& strDefault) const;
    // Writes the text up to its first line break or NUL byte. False when the
    // file could not be read or written, or a name cannot be written as INI.
    bool WriteString(const std::string& strSection, const std::string& strKey,
                     const std::string& strValue) const;
    // The decimal digits the value starts with (0 when it starts with none),
    // or nDefault when the key is missing.
    int16_t ReadInt(const std::string& strSection, const std::string& strKey,
                    int16_t nDefault) const;
    bool WriteInt(const std::string& strSection, const std::string& strKey, int nValue) const;

    // A larger file is not read (defaults) and not rewritten.
    static constexpr size_t s_nMaxFileBytes = kMaxIniFileBytes;
    static constexpr size_t s_nMaxValueBytes = 255;

private:
    // Reads up to nCount numbers the way a "%d %d ..." scan does; numbers
    // after the first one that cannot be read keep their defaults.
    void ReadNumbers(const std::string& strSection, const std::string& strKey, int* pValues,
                     int nCount) const;

    std::string m_strPath;
    CIniText* m_pText = nullptr;
};
