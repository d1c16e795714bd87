/*
 * Reads X cursor files into pointer frames and finds the file of a theme's cursor. ReadXCursorFile
 * loads a file and hands its bytes to ReadXCursorBytes, which reads the table of contents, chooses
 * one nominal size and checks each image of it before libXcursor decodes the same bytes through
 * the memory callbacks. FrameOf then copies the decoded images into frames of our own.
 * FindThemeCursor is separate: it only walks folders and inherited themes and gives back a path,
 * without looking at the file's content.
 */
#include "xcursor/XCursorReading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

#include "core/framework/Endian.h"
#include "core/framework/File.h"

// Last, and without the X macros that clash with our names.
#include <X11/Xcursor/Xcursor.h>
#undef None

using namespace LittleEndian;

namespace {

constexpr uint32_t kImageType = 0xFFFD0002;
// Four 32-bit words; the magic is at 0, the header's length at 4 and the number of entries at 12.
constexpr size_t kFileHeaderSize = 16;
constexpr size_t kTocEntrySize = 12;
// Nine 32-bit words, with the width at 16 and the height at 20; the pixels follow.
constexpr size_t kImageHeaderSize = 36;
// Bounds how many themes FindThemeCursor visits along one chain of inheritance.
constexpr int kMaxInheritDepth = 16;

using CFrames = std::vector<CPointerFrame>;
using CFramesResult = CFileResult<CFrames>;

struct CImagesDeleter {
    void operator()(XcursorImages* p) const { XcursorImagesDestroy(p); }
};

// For an image, m_nSubtype is its nominal size; m_nPosition counts bytes from the start of the
// file.
struct CTocEntry {
    uint32_t m_nType;
    uint32_t m_nSubtype;
    uint32_t m_nPosition;
};

// The bytes as libXcursor reads a file.
struct CMemoryStream {
    // Borrowed, so the bytes must outlive the stream. m_nAt never exceeds m_nSize; ReadMemory
    // relies on that when it subtracts them.
    const uint8_t* m_pBytes;
    size_t m_nSize;
    size_t m_nAt = 0;
};

// Gives fewer bytes than asked for near the end and 0 at the end; a negative length reads nothing.
int ReadMemory(XcursorFile* pFile, unsigned char* pBuffer, int nLength)
{
    auto* pStream = static_cast<CMemoryStream*>(pFile->closure);
    size_t nCount =
        std::min(static_cast<size_t>(std::max(nLength, 0)), pStream->m_nSize - pStream->m_nAt);
    std::memcpy(pBuffer, pStream->m_pBytes + pStream->m_nAt, nCount);
    pStream->m_nAt += nCount;
    return static_cast<int>(nCount);
}

// XcursorFile has a place for a write callback; reading has no use for it, so it reports failure.
int WriteNothing(XcursorFile*, unsigned char*, int)
{
    return -1;
}

// Moves only within the bytes, the position just past the last one included; otherwise the
// position stays and -1 is returned. With 100 bytes, SEEK_END and -10 lead to 90.
int SeekMemory(XcursorFile* pFile, long nOffset, int nWhence)
{
    auto* pStream = static_cast<CMemoryStream*>(pFile->closure);
    long nBase = nWhence == SEEK_CUR   ? static_cast<long>(pStream->m_nAt)
                 : nWhence == SEEK_END ? static_cast<long>(pStream->m_nSize)
                                       : 0;
    long nTo = nBase + nOffset;
    if (nTo < 0 || static_cast<size_t>(nTo) > pStream->m_nSize)
        return -1;
    pStream->m_nAt = static_cast<size_t>(nTo);
    return static_cast<int>(nTo);
}

CFramesResult Refuse(const char* pszReason)
{
    return CFramesResult::Fail(EFileCause::BadFormat, pszReason);
}

// The table of contents, when it lies inside the bytes.
bool ReadToc(const uint8_t* p, size_t n, std::vector<CTocEntry>& toc)
{
    // The caller has made sure of kFileHeaderSize bytes, which these two loads need.
    uint32_t nHeader = Load32(p + 4);
    uint32_t nEntries = Load32(p + 12);
    // The order matters: n - nHeader would wrap if nHeader were larger than n. The product is
    // taken in 64 bits, since 400,000,000 entries x 12 no longer fit in 32. Passing this test also
    // limits the toc to what the file can hold.
    if (nHeader < kFileHeaderSize || nHeader > n ||
        uint64_t{nEntries} * kTocEntrySize > n - nHeader)
        return false;
    for (uint32_t i = 0; i < nEntries; ++i) {
        const uint8_t* pEntry = p + nHeader + size_t{i} * kTocEntrySize;
        toc.push_back({Load32(pEntry), Load32(pEntry + 4), Load32(pEntry + 8)});
    }
    return true;
}

// The nominal size nearest the one asked for; the larger of two as near.
uint32_t ChooseSize(const std::vector<CTocEntry>& toc, int nWanted)
{
    // 0 stands for none found yet, and is what a table without images returns; CheckImages then
    // finds nothing to count and refuses. With 40 wanted, 32 and 48 are both 8 away and 48 wins.
    uint32_t nBest = 0;
    // Signed 64-bit, as an unsigned difference would wrap for sizes below the one wanted.
    auto distance = [nWanted](uint32_t n) { return std::abs(static_cast<int64_t>(n) - nWanted); };
    for (const CTocEntry& entry : toc)
        if (entry.m_nType == kImageType &&
            (nBest == 0 || distance(entry.m_nSubtype) < distance(nBest) ||
             (distance(entry.m_nSubtype) == distance(nBest) && entry.m_nSubtype > nBest)))
            nBest = entry.m_nSubtype;
    return nBest;
}

// Each image of the size: its header and pixels inside the bytes, and no
// side over the bound. Gives the reason of a refusal, or nullptr.
const char* CheckImages(const uint8_t* p, size_t n, const std::vector<CTocEntry>& toc,
                        uint32_t nSize, size_t& nCount)
{
    nCount = 0;
    for (const CTocEntry& entry : toc) {
        if (entry.m_nType != kImageType || entry.m_nSubtype != nSize)
            continue;
        if (++nCount > kMaxXCursorImages)
            return "more than 256 images of one size";
        // The position is compared first so that the subtraction cannot wrap; the loads below need
        // the whole image header.
        if (entry.m_nPosition > n || n - entry.m_nPosition < kImageHeaderSize)
            return "an image outside the file";
        const uint8_t* pImage = p + entry.m_nPosition;
        uint32_t nWidth = Load32(pImage + 16), nHeight = Load32(pImage + 20);
        // A side of 0 is refused here too; FrameOf subtracts 1 from each side.
        if (nWidth == 0 || nHeight == 0 || nWidth > kMaxXCursorSide || nHeight > kMaxXCursorSide)
            return "an image larger than 1024 x 1024 pixels";
        // Four bytes a pixel: 32 x 32 needs 4096 bytes after the header. The header is known to
        // fit, so the right side does not wrap.
        if (uint64_t{nWidth} * nHeight * 4 > n - entry.m_nPosition - kImageHeaderSize)
            return "an image whose pixels run past the end of the file";
    }
    return nCount == 0 ? "no images" : nullptr;
}

CPointerFrame FrameOf(const XcursorImage& image)
{
    CPointerFrame frame;
    frame.m_image.m_nWidth = static_cast<int>(image.width);
    frame.m_image.m_nHeight = static_cast<int>(image.height);
    // A copy, because the XcursorImages is destroyed when ReadXCursorBytes returns.
    frame.m_image.m_anPixels.assign(image.pixels,
                                    image.pixels + size_t{image.width} * image.height);
    // A hotspot outside the image moves to its last column or row: 40 in a width of 32 becomes 31.
    frame.m_nHotspotX = static_cast<int>(std::min(image.xhot, image.width - 1));
    frame.m_nHotspotY = static_cast<int>(std::min(image.yhot, image.height - 1));
    frame.m_nDelayMs = image.delay;
    return frame;
}

bool IsRegularFile(const std::string& strPath)
{
    // stat follows links, so an alias that links to a cursor file counts, while a broken link or a
    // folder does not.
    struct stat st;
    return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first theme named by the index's Inherits key, as libXcursor takes it.
std::string InheritedTheme(const std::string& strIndexPath)
{
    // An index that cannot be opened gives no lines and so no inherited theme. From "Inherits =
    // base, other" the key loses its space and the value is cut at the comma, leaving "base".
    std::ifstream in(strIndexPath);
    std::string strLine;
    while (std::getline(in, strLine)) {
        size_t nEquals = strLine.find('=');
        std::string strKey = strLine.substr(0, nEquals);
        strKey.erase(std::remove(strKey.begin(), strKey.end(), ' '), strKey.end());
        if (nEquals == std::string::npos || strKey != "Inherits")
            continue;
        std::string strValue = strLine.substr(nEquals + 1);
        size_t nStart = strValue.find_first_not_of(" \t");
        // An Inherits key without a value ends the search; later lines are not looked at.
        if (nStart == std::string::npos)
            return {};
        // The "\r" keeps a line ending in CR LF from becoming part of the name. Without a
        // separator nEnd is npos, and substr takes the rest of the line.
        size_t nEnd = strValue.find_first_of(",; \t\r", nStart);
        return strValue.substr(nStart, nEnd - nStart);
    }
    return {};
}

// Splits libXcursor's path at the colons, keeping its order and dropping empty parts. With HOME as
// /home/u, "~/.icons::/usr/share/icons" gives /home/u/.icons and /usr/share/icons.
std::vector<std::string> LibraryFolders()
{
    std::vector<std::string> folders;
    const char* pszPath = XcursorLibraryPath();
    std::string strPath = pszPath ? pszPath : "";
    const char* pszHome = std::getenv("HOME");
    size_t nStart = 0;
    while (nStart <= strPath.size()) {
        size_t nColon = strPath.find(':', nStart);
        std::string strFolder = strPath.substr(nStart, nColon - nStart);
        // Only a leading "~/" is replaced, and without HOME it stays as written; substr(1) keeps
        // the slash.
        if (strFolder.rfind("~/", 0) == 0 && pszHome)
            strFolder = pszHome + strFolder.substr(1);
        if (!strFolder.empty())
            folders.push_back(strFolder);
        if (nColon == std::string::npos)
            break;
        nStart = nColon + 1;
    }
    return folders;
}

// Holds a name to a single path component. It is applied to the cursor's name and to each theme's
// name, also one read from an index, before they are joined into a path.
bool IsPlainName(const std::string& strName)
{
    return !strName.empty() && strName != "." && strName != ".." &&
           strName.find('/') == std::string::npos;
}

} // namespace

bool IsXCursorContent(const uint8_t* pBytes, size_t nSize)
{
    return nSize >= 4 && std::memcmp(pBytes, "Xcur", 4) == 0;
}

bool IsXCursorFile(const std::string& strPath)
{
    CFile file;
    if (file.Open(strPath) != EFileCause::Ok)
        return false;
    uint8_t abMagic[4];
    // A file that cannot be read counts as no X cursor file, rather than as an error for the
    // caller.
    try {
        return file.ReadExact(abMagic, sizeof abMagic) && IsXCursorContent(abMagic, 4);
    } catch (const CFileException&) {
        return false;
    }
}

CFramesResult ReadXCursorBytes(const uint8_t* pBytes, size_t nSize, int nNominalSize)
{
    if (nSize > kMaxXCursorFileSize)
        return Refuse("an X cursor file larger than 64 MiB");
    // Both the magic and the fields ReadToc loads lie in these first 16 bytes.
    if (nSize < kFileHeaderSize || !IsXCursorContent(pBytes, nSize))
        return Refuse("not an X cursor file");
    std::vector<CTocEntry> toc;
    if (!ReadToc(pBytes, nSize, toc))
        return Refuse("a table of contents that runs past the end of the file");
    uint32_t nChosen = ChooseSize(toc, nNominalSize);
    size_t nCount = 0;
    if (const char* pszReason = CheckImages(pBytes, nSize, toc, nChosen, nCount))
        return Refuse(pszReason);

    // The stream and the XcursorFile live on the stack, which is enough as libXcursor uses them
    // only during the load.
    CMemoryStream stream{pBytes, nSize};
    XcursorFile file{&stream, ReadMemory, WriteNothing, SeekMemory};
    std::unique_ptr<XcursorImages, CImagesDeleter> pImages(
        XcursorXcFileLoadImages(&file, static_cast<int>(nChosen)));
    // The count must match the one from CheckImages, so a load that yields fewer or more images
    // than were checked is refused as a whole.
    if (!pImages || pImages->nimage <= 0 || static_cast<size_t>(pImages->nimage) != nCount)
        return Refuse("an image libXcursor cannot read");
    CFramesResult result;
    for (int i = 0; i < pImages->nimage; ++i)
        result.m_value.push_back(FrameOf(*pImages->images[i]));
    return result;
}

CFramesResult ReadXCursorFile(const std::string& strPath, int nNominalSize)
{
    CFile file;
    if (EFileCause cause = file.Open(strPath); cause != EFileCause::Ok)
        return CFramesResult::Fail(cause);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (file.GetLength() > kMaxXCursorFileSize)
        return Refuse("an X cursor file larger than 64 MiB");
    std::vector<uint8_t> abyBytes;
    try {
        abyBytes.resize(static_cast<size_t>(file.GetLength()));
        // Shrinks the buffer to what was really read, should the file have become shorter since
        // its length was taken.
        abyBytes.resize(file.Read(abyBytes.data(), abyBytes.size()));
    } catch (const CFileException& e) {
        return CFramesResult::Fail(e.m_cause);
    } catch (const std::bad_alloc&) {
        return CFramesResult::Fail(EFileCause::Other, "out of memory");
    }
    return ReadXCursorBytes(abyBytes.data(), abyBytes.size(), nNominalSize);
}

CFileResult<std::string> FindThemeCursor(const std::string& strTheme, const std::string& strName)
{
    using CResult = CFileResult<std::string>;
    if (!IsPlainName(strName))
        return CResult::Fail(EFileCause::InvalidName, "a cursor name is a plain file name");
    const std::vector<std::string> folders = LibraryFolders();
    // Ends a circle of themes: if a inherits b and b inherits a, the second visit to a stops the
    // search.
    std::set<std::string> seen;
    std::string strLooking = strTheme;
    // An empty name is not plain, so the loop also ends at a theme that inherits nothing.
    for (int nDepth = 0; nDepth < kMaxInheritDepth && IsPlainName(strLooking); ++nDepth) {
        if (!seen.insert(strLooking).second)
            break;
        std::string strInherited;
        // Every folder is tried for this theme before its parent's turn, so a cursor of its own in
        // the last folder still comes before an inherited one.
        for (const std::string& strFolder : folders) {
            std::string strFile = strFolder + "/" + strLooking + "/cursors/" + strName;
            if (IsRegularFile(strFile)) {
                CResult result;
                result.m_value = strFile;
                return result;
            }
            // The first folder whose index names a parent decides; the indexes of later folders
            // are then not read.
            if (strInherited.empty())
                strInherited = InheritedTheme(strFolder + "/" + strLooking + "/index.theme");
        }
        strLooking = strInherited;
    }
    // Names the theme asked for, not the last one visited in the chain.
    return CResult::Fail(EFileCause::NotFound, "the theme '" + strTheme + "' has no cursor '" +
                                                   strName + "' where libXcursor looks");
}
