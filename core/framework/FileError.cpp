/*
 * Maps errno values to causes and causes to fixed English text, and builds the message that a
 * CFileException carries. Both mappings answer for values they don't list, with Other or "failed".
 */
#include "core/framework/FileError.h"

#include <cerrno>

const char* FileCauseText(EFileCause cause)
{
    switch (cause) {
    case EFileCause::Ok:
        return "no error";
    case EFileCause::EndOfFile:
        return "unexpected end of file";
    case EFileCause::BadFormat:
        return "unexpected file format";
    case EFileCause::NotFound:
        return "file or folder not found";
    case EFileCause::AccessDenied:
        return "access denied";
    case EFileCause::DiskFull:
        return "disk full";
    case EFileCause::General:
        return "input/output error";
    case EFileCause::InvalidName:
        return "invalid file name";
    case EFileCause::Other:
        return "failed";
    }
    return "failed";
}

EFileCause CauseFromErrno(int nErrno)
{
    // Expects the positive errno value. CFileSystem returns -errno, so such a result has to be
    // negated first. Zero gives Other, not Ok.
    switch (nErrno) {
    case ENOENT:
    case ENOTDIR:
        return EFileCause::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return EFileCause::AccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT. Where it exists, a used-up quota counts as a full disk.
    case EDQUOT:
#endif
    case EFBIG:
        return EFileCause::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return EFileCause::InvalidName;
    case EIO:
    case EMFILE:
    case ENFILE:
    case ESPIPE:
        return EFileCause::General;
    default:
        return EFileCause::Other;
    }
}

// NotFound with the path "a.txt" gives "a.txt: file or folder not found". The reason stays out of
// what() and is kept only in m_strReason.
CFileException::CFileException(EFileCause cause, const std::string& strPath,
                               const std::string& strReason)
    : std::runtime_error(strPath.empty() ? std::string(FileCauseText(cause))
                                         : strPath + ": " + FileCauseText(cause)),
      m_cause(cause), m_strPath(strPath), m_strReason(strReason)
{
}
