/*
 * Quotes the tool's path and arguments into one shell command, sends both output streams to files
 * in the caller's scratch directory, and hands back the exit status with the two texts.
 */
#pragma once

// Runs pomrel-tool as a user does and captures what it says.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"

struct CToolRun {
    int m_nStatus = -1;
    std::string m_strOut;
    std::string m_strErr;
};

inline std::string ShellQuote(const std::string& str)
{
    // Inside single quotes the shell takes everything literally except the quote itself, which has
    // to close the string, appear escaped and reopen it: a'b becomes 'a'\''b'.
    std::string strQuoted = "'";
    for (char c : str)
        strQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strQuoted + "'";
}

inline std::string TextOf(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// strEnv is put before the command as it is, e.g. "HOME=/tmp/x".
inline CToolRun RunTool(const CScratchDir& dir, const std::vector<std::string>& args,
                        const std::string& strEnv = std::string())
{
    std::string strCommand = strEnv.empty() ? std::string() : strEnv + " ";
    strCommand += ShellQuote(POMREL_TOOL);
    for (const std::string& strArg : args)
        strCommand += " " + ShellQuote(strArg);
    std::string strOut = dir.Path("out.txt"), strErr = dir.Path("err.txt");
    strCommand += " >" + ShellQuote(strOut) + " 2>" + ShellQuote(strErr);
    CToolRun run;
    int nStatus = std::system(strCommand.c_str());
    // A command that did not exit normally has no exit code, so it reports -1.
    run.m_nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    run.m_strOut = TextOf(strOut);
    run.m_strErr = TextOf(strErr);
    // Both texts must be read before this.
    std::remove(strOut.c_str());
    std::remove(strErr.c_str());
    return run;
}
