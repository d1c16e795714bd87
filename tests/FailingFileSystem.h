#pragma once

// A file system double that fails exactly one of the calls by which a
// writer changes the disk: every write, sync, close of a file opened for
// writing, and rename is counted, and call number m_nFailAt fails. A test
// walks m_nFailAt from 0 until a run reaches no fault.

#include <fcntl.h>

#include <cerrno>
#include <set>

#include "core/framework/FileSystem.h"

class CFailingFileSystem : public CFileSystem {
public:
    CFailingFileSystem(int nFailAt, int nErrno) : m_nFailAt(nFailAt), m_nErrno(nErrno) {}

    int m_nFailAt;
    int m_nErrno;
    int m_nCalls = 0; // counted calls made so far
    bool m_bFailed = false;

    int Open(const char* pszPath, int nFlags, mode_t mode) override
    {
        int fd = CFileSystem::Open(pszPath, nFlags, mode);
        if (fd >= 0 && (nFlags & (O_WRONLY | O_RDWR)))
            m_written.insert(fd);
        return fd;
    }
    ssize_t Write(int fd, const void* pBuffer, size_t nCount) override
    {
        if (Fails())
            return -m_nErrno;
        return CFileSystem::Write(fd, pBuffer, nCount);
    }
    int Sync(int fd) override
    {
        if (Fails())
            return -m_nErrno;
        return CFileSystem::Sync(fd);
    }
    int Close(int fd) override
    {
        if (m_written.erase(fd) && Fails()) {
            CFileSystem::Close(fd); // the descriptor is gone all the same
            return -m_nErrno;
        }
        return CFileSystem::Close(fd);
    }
    int Rename(const char* pszFrom, const char* pszTo) override
    {
        if (Fails())
            return -m_nErrno;
        return CFileSystem::Rename(pszFrom, pszTo);
    }

private:
    bool Fails()
    {
        bool bFail = m_nCalls++ == m_nFailAt;
        m_bFailed = m_bFailed || bFail;
        return bFail;
    }

    std::set<int> m_written;
};
