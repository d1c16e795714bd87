/*
 * Tells a file's kind from its name or from its first bytes. The name route cuts out the extension
 * and looks it up in a table. The content route tests for the document magic, then the RIFF tags,
 * then a cursor or icon header; ReadFileKind feeds it from disk.
 */
#include "core/formats/FileKind.h"

#include <cstring>

#include "core/formats/CursorIconFile.h"
#include "core/formats/VxFile.h"
#include "core/framework/File.h"

namespace {

struct CExtension {
    const char* m_pszText; // after the dot, in lower case
    EFileKind m_kind;
};

// The texts must be in lower case, because EqualsIgnoringCase lowers only the string it is given.
constexpr CExtension kExtensions[] = {
    {"vx", EFileKind::Document},
    {"cur", EFileKind::Cursor},
    {"ico", EFileKind::Icon},
    {"ani", EFileKind::AnimatedCursor},
};

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(const std::string& str, const char* psz)
{
    // Equal lengths keep the index inside both strings and stop "icon" from matching "ico".
    if (str.size() != std::strlen(psz))
        return false;
    for (size_t i = 0; i < str.size(); ++i)
        if (AsciiLower(str[i]) != psz[i])
            return false;
    return true;
}

// What follows the last dot of the name's last part; empty without a dot.
std::string ExtensionOf(const std::string& strPath)
{
    const size_t nSlash = strPath.find_last_of('/');
    const size_t nStart = nSlash == std::string::npos ? 0 : nSlash + 1;
    const size_t nDot = strPath.find_last_of('.');
    // A dot before the last slash belongs to a directory: in "/a.b/file" the dot is at 2 and the
    // name starts at 5, so there is no extension.
    if (nDot == std::string::npos || nDot < nStart)
        return std::string();
    return strPath.substr(nDot + 1);
}

bool StartsWith(const uint8_t* pBytes, size_t nSize, size_t nAt, const char* pszTag, size_t nTag)
{
    // The length is tested first, so memcmp never reads beyond the bytes given.
    return nSize >= nAt + nTag && std::memcmp(pBytes + nAt, pszTag, nTag) == 0;
}

} // namespace

EFileKind FileKindFromName(const std::string& strPath)
{
    const std::string strExtension = ExtensionOf(strPath);
    for (const CExtension& extension : kExtensions)
        if (EqualsIgnoringCase(strExtension, extension.m_pszText))
            return extension.m_kind;
    return EFileKind::Unknown;
}

EFileKind FileKindFromContent(const uint8_t* pBytes, size_t nSize)
{
    if (nSize >= sizeof VxFile::kMagic &&
        std::memcmp(pBytes, VxFile::kMagic, sizeof VxFile::kMagic) == 0)
        return EFileKind::Document;
    // The second tag ends at byte 12, so shorter input cannot be recognised as an animated cursor.
    // Bytes 4 to 7 hold the RIFF size and are not compared.
    if (StartsWith(pBytes, nSize, 0, "RIFF", 4) && StartsWith(pBytes, nSize, 8, "ACON", 4))
        return EFileKind::AnimatedCursor;
    if (nSize < CursorIconFile::kFileHeaderSize)
        return EFileKind::Unknown;
    const CursorIconFile::CFileHeader header = CursorIconFile::ParseFileHeader(pBytes);
    if (!header.IsCursorOrIcon())
        return EFileKind::Unknown;
    return header.m_nType == CursorIconFile::kTypeCursor ? EFileKind::Cursor : EFileKind::Icon;
}

CFileStatus ReadFileKind(const std::string& strPath, EFileKind& kind)
{
    CFile file;
    if (EFileCause cause = file.Open(strPath); cause != EFileCause::Ok)
        return CFileStatus::Fail(cause);
    try {
        uint8_t ab[kFileKindBytes] = {};
        // The count returned by Read is passed on, so a short file is judged by its real bytes and
        // not by the zero padding.
        kind = FileKindFromContent(ab, file.Read(ab, sizeof ab));
    } catch (const CFileException& e) {
        return CFileStatus::Fail(e.m_cause, e.m_strReason);
    }
    return CFileStatus::Ok();
}
