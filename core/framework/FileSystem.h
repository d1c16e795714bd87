#pragma once

#include <sys/types.h>

#include <cstddef>

// The few system calls the file layer makes, behind one object so that a
// test can put a double in its place (a full disk, a denied file).
// Every call returns the system's result, or -errno on failure.
class CFileSystem {
public:
    virtual ~CFileSystem() = default;

    virtual int Open(const char* pszPath, int nFlags, mode_t mode);
    virtual ssize_t Read(int fd, void* pBuffer, size_t nCount);
    virtual ssize_t Write(int fd, const void* pBuffer, size_t nCount);
    virtual off_t Seek(int fd, off_t offset, int nWhence);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* pszFrom, const char* pszTo);
    virtual int Unlink(const char* pszPath);

    static CFileSystem& Get();
    // Installs pFileSystem (nullptr restores the real one); returns the previous one.
    static CFileSystem* Replace(CFileSystem* pFileSystem);
};

// Puts a test double in place for one scope.
class CFileSystemOverride {
public:
    explicit CFileSystemOverride(CFileSystem* pFileSystem)
        : m_pPrevious(CFileSystem::Replace(pFileSystem))
    {
    }
    ~CFileSystemOverride() { CFileSystem::Replace(m_pPrevious); }
    CFileSystemOverride(const CFileSystemOverride&) = delete;
    CFileSystemOverride& operator=(const CFileSystemOverride&) = delete;

private:
    CFileSystem* m_pPrevious;
};
