#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Why a file could not be read or written. The user interface picks the
// message from the cause; the core never shows anything itself.
enum class EFileCause {
    None,
    EndOfFile,    // the file ends before a number is complete
    BadFormat,    // the content is not what the format allows
    NotFound,     // the file or a folder of its path does not exist
    AccessDenied, // no permission, read-only, or the path is a folder
    DiskFull,
    General,     // I/O error, too many open files and the like
    InvalidName, // the file cannot be created under that name
    Other,
};

// A short English description, for the command-line tool and diagnostics.
const char* FileCauseText(EFileCause cause);

// Maps a POSIX errno value to a cause.
EFileCause CauseFromErrno(int nErrno);

// Thrown by the archive and the file layer; the document machinery catches
// it and hands the cause to the caller.
class CFileException : public std::runtime_error {
public:
    CFileException(EFileCause cause, const std::string& strPath = std::string(),
                   const std::string& strReason = std::string());

    EFileCause m_cause;
    std::string m_strPath;
    std::string m_strReason; // what in the file was wrong; may be empty
};

// Result of an operation that reads or writes a whole file: the cause picks
// the user's message, the reason says in a few English words what was found
// (for logs and the command-line tool).
struct CFileStatus {
    bool m_bOk = true;
    EFileCause m_cause = EFileCause::None;
    std::string m_strReason;

    static CFileStatus Ok() { return {}; }
    static CFileStatus Fail(EFileCause cause, std::string strReason = std::string())
    {
        return {false, cause, std::move(strReason)};
    }
    static CFileStatus FromCause(EFileCause cause)
    {
        return cause == EFileCause::None ? Ok() : Fail(cause);
    }
    explicit operator bool() const { return m_bOk; }
    // The reason when there is one, else the cause's own text.
    std::string Describe() const
    {
        return m_strReason.empty() ? std::string(FileCauseText(m_cause)) : m_strReason;
    }
};
