// pomrel-tool: batch work on Pomrel, cursor, icon and animated cursor files.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Info.h"
#include "ToolError.h"
#include "framework/core/FileError.h"

namespace {

const char kUsage[] =
    "usage:\n"
    "  pomrel-tool info FILE\n"
    "  pomrel-tool vx2ani IN.vx OUT.ani\n"
    "  pomrel-tool ani2vx IN.ani OUT.vx\n"
    "  pomrel-tool build OUT.vx FILE.cur|FILE.ico ... [--wait W] [--hotspot X Y]\n"
    "  pomrel-tool export-stock IN.vx INDEX OUT.cur|OUT.ico [--variant N]\n";

[[noreturn]] void Usage(const std::string& strWhy)
{
    throw CToolError(std::string(), strWhy, CToolError::kUsage);
}

int ParseInt(const std::string& strText, int nMin, int nMax, const char* pszWhat)
{
    size_t nUsed = 0;
    long nValue = 0;
    try {
        nValue = std::stol(strText, &nUsed, 10);
    } catch (const std::exception&) {
        nUsed = 0;
    }
    if (nUsed == 0 || nUsed != strText.size() || nValue < nMin || nValue > nMax)
        Usage(std::string(pszWhat) + " must be an integer from " + std::to_string(nMin) +
              " to " + std::to_string(nMax) + ", not '" + strText + "'");
    return static_cast<int>(nValue);
}

void ExpectArgs(const std::vector<std::string>& args, size_t nCount)
{
    if (args.size() != nCount)
        Usage("'" + args[0] + "' takes " + std::to_string(nCount - 1) + " arguments");
}

void RunBuild(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        Usage("'build' needs an output file");
    CBuildOptions options;
    std::vector<std::string> files;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--wait" && i + 1 < args.size()) {
            options.m_nWait = ParseInt(args[++i], 0, 255, "--wait");
        } else if (args[i] == "--hotspot" && i + 2 < args.size()) {
            options.m_bHotspot = true;
            options.m_nHotspotX = ParseInt(args[++i], 0, 31, "--hotspot X");
            options.m_nHotspotY = ParseInt(args[++i], 0, 31, "--hotspot Y");
        } else if (args[i].rfind("--", 0) == 0) {
            Usage("unknown or incomplete option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (!HasExtension(args[1], ".vx"))
        Usage("the output of 'build' must be a .vx file");
    if (files.empty())
        Usage("'build' needs at least one cursor or icon file");
    BuildDocument(args[1], files, options);
}

void RunExportStock(const std::vector<std::string>& args)
{
    int nVariant = 1;
    if (args.size() == 6 && args[4] == "--variant")
        nVariant = -1;
    else
        ExpectArgs(args, 4);
    bool bCursor = HasExtension(args[3], ".cur");
    if (!bCursor && !HasExtension(args[3], ".ico"))
        Usage("the output of 'export-stock' must be a .cur or .ico file");
    if (nVariant < 0)
        nVariant = ParseInt(args[5], 0, bCursor ? 2 : 1, "--variant");
    int nIndex = ParseInt(args[2], 0, 255, "INDEX");
    ExportStock(args[1], nIndex, args[3], nVariant);
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        Usage("no command");
    const std::string& strCommand = args[0];
    if (strCommand == "info") {
        ExpectArgs(args, 2);
        std::cout << DescribeFile(args[1]) << "\n";
    } else if (strCommand == "vx2ani") {
        ExpectArgs(args, 3);
        ConvertDocumentToAni(args[1], args[2]);
    } else if (strCommand == "ani2vx") {
        ExpectArgs(args, 3);
        ConvertAniToDocument(args[1], args[2]);
    } else if (strCommand == "build") {
        RunBuild(args);
    } else if (strCommand == "export-stock") {
        RunExportStock(args);
    } else if (strCommand == "--help" || strCommand == "-h") {
        std::cout << kUsage;
    } else {
        Usage("unknown command '" + strCommand + "'");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const CToolError& e) {
        std::cerr << "pomrel-tool: " << e.what() << "\n";
        if (e.m_nExitCode == CToolError::kUsage)
            std::cerr << kUsage;
        return e.m_nExitCode;
    } catch (const CFileException& e) {
        std::cerr << "pomrel-tool: " << e.what() << "\n";
        return CToolError::kBadInput;
    } catch (const std::bad_alloc&) {
        std::cerr << "pomrel-tool: out of memory\n";
        return CToolError::kBadInput;
    }
}
