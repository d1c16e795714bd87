#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Why a file could not be read or written. The user interface picks the
// message from the cause; the core never shows anything itself.
enum class EFileCause {
    Ok,           // nothing went wrong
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

// The outcome of reading or writing a file: the cause picks the user's
// message (Ok when all went well), the reason says in a few English words
// what was found (for logs and the command-line tool). Every function that
// reads or writes a file returns one, and none may be ignored.
struct [[nodiscard]] CFileStatus {
    EFileCause m_cause = EFileCause::Ok;
    std::string m_strReason;

    static CFileStatus Ok() { return {}; }
    // A refusal is never Ok: a cause of Ok stands for Other here.
    static CFileStatus Fail(EFileCause cause, std::string strReason = std::string())
    {
        return {cause == EFileCause::Ok ? EFileCause::Other : cause, std::move(strReason)};
    }
    static CFileStatus FromCause(EFileCause cause)
    {
        return cause == EFileCause::Ok ? Ok() : Fail(cause);
    }
    explicit operator bool() const { return m_cause == EFileCause::Ok; }
    // The reason when there is one, else the cause's own text.
    std::string Describe() const
    {
        return m_strReason.empty() ? std::string(FileCauseText(m_cause)) : m_strReason;
    }
};

// What a file operation made or found, with its status. The value is
// meaningful when the status is Ok, and where a function says so, also
// after a failure (what was done before it).
template <typename T> struct [[nodiscard]] CFileResult {
    CFileStatus m_status;
    T m_value{};

    static CFileResult Fail(EFileCause cause, std::string strReason = std::string())
    {
        return {CFileStatus::Fail(cause, std::move(strReason)), T{}};
    }
    explicit operator bool() const { return static_cast<bool>(m_status); }
};
