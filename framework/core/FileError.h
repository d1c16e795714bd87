#pragma once

#include <stdexcept>
#include <string>

// Why a file could not be read or written. The user interface picks the
// message from the cause; the core never shows anything itself.
enum class EFileCause {
    None,
    EndOfFile,     // the file ends before a number is complete
    BadFormat,     // the content is not what the format allows
    NotFound,      // the file or a folder of its path does not exist
    AccessDenied,  // no permission, read-only, or the path is a folder
    DiskFull,
    General,       // I/O error, too many open files and the like
    InvalidName,   // the file cannot be created under that name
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
    CFileException(EFileCause cause, const std::string& strPath = std::string());

    EFileCause m_cause;
    std::string m_strPath;
};

// Result of an operation that reads or writes a whole file.
struct CFileStatus {
    bool m_bOk = true;
    EFileCause m_cause = EFileCause::None;

    static CFileStatus Ok() { return {}; }
    static CFileStatus Fail(EFileCause cause) { return {false, cause}; }
    explicit operator bool() const { return m_bOk; }
};
