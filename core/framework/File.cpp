/*
 * Reads regular files and replaces files by way of a temporary one. CFile wraps one descriptor and
 * tracks its position. CSafeFileWriter must be used in order: Open creates the temporary file
 * beside the target, Write fills it, and Commit syncs, closes and renames it over the target.
 * Until that rename the target is untouched, and Discard removes the temporary file.
 */
#include "core/framework/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "core/framework/FileSystem.h"

namespace {

// The CFileSystem calls return a negative errno value on failure, so the sign is turned before the
// lookup.
EFileCause CauseOf(long nResult)
{
    return CauseFromErrno(static_cast<int>(-nResult));
}

std::string FolderOf(const std::string& strPath)
{
    size_t nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return std::string();
    // Keeps the slash so that a name can be appended directly. A path without one gives an empty
    // folder, which means the current directory.
    return strPath.substr(0, nSlash + 1);
}

std::string NameOf(const std::string& strPath)
{
    size_t nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// A link is replaced through its target, so that the link itself survives.
std::string ResolveTarget(const std::string& strTarget)
{
    struct stat st;
    if (::lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return strTarget;
    char szReal[PATH_MAX];
    if (::realpath(strTarget.c_str(), szReal) == nullptr)
        return strTarget;
    return szReal;
}

// Makes a clash unlikely but does not rule it out; that is left to O_EXCL in Open.
std::string RandomSuffix()
{
    static std::mt19937_64 s_random{std::random_device{}()};
    static const char s_szDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string strSuffix;
    for (int i = 0; i < 8; ++i)
        strSuffix += s_szDigits[s_random() % 36];
    return strSuffix;
}

} // namespace

// ---------------------------------------------------------------- CFile

CFile::~CFile()
{
    Close();
}

EFileCause CFile::Open(const std::string& strPath)
{
    Close();
    CFileSystem& fs = CFileSystem::Get();
    // Non-blocking, so that opening a pipe by mistake cannot hang.
    int fd = fs.Open(strPath.c_str(), O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0)
        return CauseOf(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Asks again because the first fstat may be what failed, which would leave st unset.
        bool bFolder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        fs.Close(fd);
        return bFolder ? EFileCause::AccessDenied : EFileCause::General;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is stored only after all checks have passed, so a failed Open leaves the
    // object closed.
    m_fd = fd;
    m_nPosition = 0;
    m_nLength = static_cast<uint64_t>(st.st_size);
    m_strPath = strPath;
    return EFileCause::Ok;
}

void CFile::Close()
{
    if (m_fd >= 0)
        CFileSystem::Get().Close(m_fd);
    m_fd = -1;
}

size_t CFile::Read(void* pBuffer, size_t nCount)
{
    auto* pBytes = static_cast<unsigned char*>(pBuffer);
    size_t nDone = 0;
    // A single read may return less than was asked for; only zero means the end of the file.
    while (nDone < nCount) {
        ssize_t n = CFileSystem::Get().Read(m_fd, pBytes + nDone, nCount - nDone);
        if (n < 0)
            throw CFileException(CauseOf(n), m_strPath);
        if (n == 0)
            break;
        nDone += static_cast<size_t>(n);
    }
    m_nPosition += nDone;
    return nDone;
}

bool CFile::ReadExact(void* pBuffer, size_t nCount)
{
    return Read(pBuffer, nCount) == nCount;
}

void CFile::Seek(uint64_t nPosition)
{
    // off_t is signed, so a larger position would turn negative in the cast.
    if (nPosition > static_cast<uint64_t>(LLONG_MAX))
        throw CFileException(EFileCause::General, m_strPath);
    off_t n = CFileSystem::Get().Seek(m_fd, static_cast<off_t>(nPosition), SEEK_SET);
    if (n < 0)
        throw CFileException(CauseOf(n), m_strPath);
    m_nPosition = nPosition;
}

// ---------------------------------------------------------------- CSafeFileWriter

CSafeFileWriter::~CSafeFileWriter()
{
    Discard();
}

EFileCause CSafeFileWriter::Open(const std::string& strTarget, ELinkRule links)
{
    Discard();
    if (strTarget.empty() || strTarget.back() == '/')
        return EFileCause::InvalidName;
    std::string strReal = links == ELinkRule::Follow ? ResolveTarget(strTarget) : strTarget;
    struct stat st;
    bool bExists = (links == ELinkRule::Follow ? ::stat(strReal.c_str(), &st)
                                               : ::lstat(strReal.c_str(), &st)) == 0;
    // A link to be replaced says nothing of the file's mode.
    if (bExists && S_ISLNK(st.st_mode))
        bExists = false;
    if (bExists && S_ISDIR(st.st_mode))
        return EFileCause::AccessDenied;
    if (bExists && !S_ISREG(st.st_mode))
        return EFileCause::InvalidName;

    CFileSystem& fs = CFileSystem::Get();
    // An existing file passes its permission bits on to its replacement; a new one starts from
    // 0666, less the process's umask.
    mode_t mode = bExists ? (st.st_mode & 07777) : 0666;
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. For /d/a.vx the name is /d/.a.vx. followed by eight random characters and .tmp.
    std::string strBase = FolderOf(strReal) + "." + NameOf(strReal) + ".";
    for (int nTry = 0; nTry < 20; ++nTry) {
        std::string strTemp = strBase + RandomSuffix() + ".tmp";
        // O_EXCL makes the call fail if the name is taken, so no existing file is overwritten;
        // another suffix is then tried.
        int fd = fs.Open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd == -EEXIST)
            continue;
        if (fd < 0)
            return CauseOf(fd);
        // The umask may have trimmed the mode at creation, so the old file's bits are set again
        // explicitly.
        if (bExists)
            ::fchmod(fd, mode);
        m_fd = fd;
        m_nPosition = 0;
        m_strTarget = strReal;
        m_strTemp = strTemp;
        return EFileCause::Ok;
    }
    return EFileCause::General;
}

EFileCause CSafeFileWriter::TryWrite(const void* pBuffer, size_t nCount)
{
    if (m_fd < 0)
        return EFileCause::General;
    const auto* pBytes = static_cast<const unsigned char*>(pBuffer);
    size_t nDone = 0;
    while (nDone < nCount) {
        ssize_t n = CFileSystem::Get().Write(m_fd, pBytes + nDone, nCount - nDone);
        if (n < 0)
            return CauseOf(n);
        // Without this, a write that makes no progress would keep the loop running forever.
        if (n == 0)
            return EFileCause::DiskFull;
        nDone += static_cast<size_t>(n);
    }
    m_nPosition += nDone;
    return EFileCause::Ok;
}

void CSafeFileWriter::Write(const void* pBuffer, size_t nCount)
{
    EFileCause cause = TryWrite(pBuffer, nCount);
    if (cause != EFileCause::Ok)
        throw CFileException(cause, m_strTarget);
}

EFileCause CSafeFileWriter::Commit()
{
    if (m_fd < 0)
        return EFileCause::General;
    CFileSystem& fs = CFileSystem::Get();
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    int nSync = fs.Sync(m_fd);
    int nClose = fs.Close(m_fd);
    // Cleared whatever the result, so that Discard does not close the descriptor a second time.
    m_fd = -1;
    // The sync error came first and is the one reported; the close has run in either case.
    int nFailed = nSync < 0 ? nSync : nClose;
    if (nFailed < 0) {
        Discard();
        return CauseOf(nFailed);
    }
    int nRename = fs.Rename(m_strTemp.c_str(), m_strTarget.c_str());
    if (nRename < 0) {
        Discard();
        return CauseOf(nRename);
    }
    // The temporary name no longer exists after the rename. Clearing it keeps the destructor's
    // Discard from trying to unlink it.
    m_strTemp.clear();
    return EFileCause::Ok;
}

// May be called in any state and more than once: an open descriptor and a remembered temporary
// name are each dealt with only if present. After a successful Commit neither is left.
void CSafeFileWriter::Discard()
{
    CFileSystem& fs = CFileSystem::Get();
    if (m_fd >= 0)
        fs.Close(m_fd);
    m_fd = -1;
    if (!m_strTemp.empty())
        fs.Unlink(m_strTemp.c_str());
    m_strTemp.clear();
}

// Each step runs only if the one before succeeded. On failure the writer's destructor removes the
// temporary file and the old file remains.
CFileStatus WriteWholeFile(const std::string& strPath, const void* pData, size_t nCount,
                           ELinkRule links)
{
    CSafeFileWriter writer;
    EFileCause cause = writer.Open(strPath, links);
    if (cause == EFileCause::Ok)
        cause = writer.TryWrite(pData, nCount);
    if (cause == EFileCause::Ok)
        cause = writer.Commit();
    return CFileStatus::FromCause(cause);
}
