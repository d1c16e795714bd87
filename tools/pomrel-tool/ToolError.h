#pragma once

#include <stdexcept>
#include <string>

// A failure the tool reports in one line and exits with.
class CToolError : public std::runtime_error {
public:
    enum { kBadInput = 1, kUsage = 2 };

    CToolError(const std::string& strFile, const std::string& strWhat, int nExitCode = kBadInput)
        : std::runtime_error(strFile.empty() ? strWhat : strFile + ": " + strWhat),
          m_nExitCode(nExitCode)
    {
    }

    int m_nExitCode;
};
