/*
 * Passes file calls on to POSIX and folds errno into the return value, so a negative result is the
 * whole error report. The object in use sits behind one process-wide pointer with no lock, so it
 * must not be swapped while another thread makes calls.
 */
#include "core/framework/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

CFileSystem g_realFileSystem;
CFileSystem* g_pFileSystem = &g_realFileSystem;

template <typename T> T Result(T value)
{
    // Has to run straight after the system call, before anything else can change errno.
    return value < 0 ? static_cast<T>(-errno) : value;
}

} // namespace

int CFileSystem::Open(const char* pszPath, int nFlags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(pszPath, nFlags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return Result(fd);
}

ssize_t CFileSystem::Read(int fd, void* pBuffer, size_t nCount)
{
    ssize_t n;
    do {
        n = ::read(fd, pBuffer, nCount);
    } while (n < 0 && errno == EINTR);
    return Result(n);
}

ssize_t CFileSystem::Write(int fd, const void* pBuffer, size_t nCount)
{
    ssize_t n;
    do {
        // Only an interrupted call is repeated. A short count is returned as it is, so the caller
        // must write the rest.
        n = ::write(fd, pBuffer, nCount);
    } while (n < 0 && errno == EINTR);
    return Result(n);
}

off_t CFileSystem::Seek(int fd, off_t offset, int nWhence)
{
    return Result(::lseek(fd, offset, nWhence));
}

int CFileSystem::Sync(int fd)
{
    return Result(::fsync(fd));
}

int CFileSystem::Close(int fd)
{
    return Result(::close(fd));
}

int CFileSystem::Rename(const char* pszFrom, const char* pszTo)
{
    return Result(::rename(pszFrom, pszTo));
}

int CFileSystem::Unlink(const char* pszPath)
{
    return Result(::unlink(pszPath));
}

CFileSystem& CFileSystem::Get()
{
    return *g_pFileSystem;
}

CFileSystem* CFileSystem::Replace(CFileSystem* pFileSystem)
{
    CFileSystem* pPrevious = g_pFileSystem;
    g_pFileSystem = pFileSystem ? pFileSystem : &g_realFileSystem;
    // The real system is reported as nullptr, which Replace takes as "restore the real one", so
    // nested overrides unwind correctly.
    return pPrevious == &g_realFileSystem ? nullptr : pPrevious;
}
