#pragma once

// A file system double that fails chosen calls the way a real machine
// would: a full disk, a file another user owns.

#include <cerrno>

#include "core/framework/FileSystem.h"

class CFaultyFileSystem : public CFileSystem {
public:
    int m_nOpenErrno = 0;          // every open fails with this
    int m_nWriteErrno = 0;         // writes fail with this ...
    long m_nWritesBeforeFault = 0; // ... after this many bytes have gone through
    int m_nRenameErrno = 0;

    int Open(const char* pszPath, int nFlags, mode_t mode) override
    {
        if (m_nOpenErrno)
            return -m_nOpenErrno;
        return CFileSystem::Open(pszPath, nFlags, mode);
    }
    ssize_t Write(int fd, const void* pBuffer, size_t nCount) override
    {
        if (m_nWriteErrno) {
            if (m_nWritesBeforeFault <= 0)
                return -m_nWriteErrno;
            if (static_cast<long>(nCount) > m_nWritesBeforeFault)
                nCount = static_cast<size_t>(m_nWritesBeforeFault);
            m_nWritesBeforeFault -= static_cast<long>(nCount);
        }
        return CFileSystem::Write(fd, pBuffer, nCount);
    }
    int Rename(const char* pszFrom, const char* pszTo) override
    {
        if (m_nRenameErrno)
            return -m_nRenameErrno;
        return CFileSystem::Rename(pszFrom, pszTo);
    }
};
