// pomrel-tool: batch work on Pomrel, cursor, icon and animated cursor files.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Info.h"
#include "ToolError.h"
#include "convert/StockConversion.h"
#include "core/formats/FileKind.h"
#include "core/framework/FileError.h"
#include "xcursor/CursorTheme.h"
#include "xcursor/XCursorFile.h"

namespace {

const char kUsage[] =
    "usage:\n"
    "  pomrel-tool info FILE\n"
    "  pomrel-tool vx2ani IN.vx OUT.ani [--classic-order]\n"
    "  pomrel-tool ani2vx IN.ani OUT.vx [--convert [--dither]]\n"
    "  pomrel-tool build OUT.vx FILE.cur|FILE.ico|IMAGE ... [--wait W] [--hotspot X Y]\n"
    "                    [--convert [--dither]]\n"
    "  pomrel-tool export-stock IN.vx INDEX OUT.cur|OUT.ico [--variant N]\n"
    "  pomrel-tool vx2xcursor IN.vx OUT [--sizes 32,48,64,96]\n"
    "  pomrel-tool xcursor2vx IN OUT.vx [--size N] [--dither]\n"
    "  pomrel-tool xcursor2vx --theme NAME CURSOR OUT.vx [--size N] [--dither]\n"
    "  pomrel-tool install-theme IN.vx NAME [--role ROLE] [--sizes 32,48,64,96]\n"
    "roles: default pointer text wait progress help crosshair move not-allowed\n";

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
        Usage(std::string(pszWhat) + " must be an integer from " + std::to_string(nMin) + " to " +
              std::to_string(nMax) + ", not '" + strText + "'");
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
        } else if (args[i] == "--convert") {
            options.m_bConvert = true;
        } else if (args[i] == "--dither") {
            options.m_bDither = true;
        } else if (args[i].rfind("--", 0) == 0) {
            Usage("unknown or incomplete option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (FileKindFromName(args[1]) != EFileKind::Document)
        Usage("the output of 'build' must be a .vx file");
    if (files.empty())
        Usage("'build' needs at least one cursor or icon file");
    if (options.m_bDither && !options.m_bConvert)
        Usage("'--dither' goes with '--convert'");
    BuildDocument(args[1], files, options);
}

// The options after the positional arguments of a command; each flag is
// taken at most once, and anything unknown is a usage error.
struct COptionArgs {
    std::vector<std::string> m_positional;
    bool m_bConvert = false;
    bool m_bDither = false;
    bool m_bClassicOrder = false;
    bool m_bSizes = false;
    std::string m_strSizes;
    std::string m_strRole;
    std::string m_strSize;
    std::string m_strTheme;
};

COptionArgs SplitOptions(const std::vector<std::string>& args,
                         std::initializer_list<const char*> allowed)
{
    auto isAllowed = [&](const std::string& str) {
        for (const char* psz : allowed)
            if (str == psz)
                return true;
        return false;
    };
    COptionArgs options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& strArg = args[i];
        if (strArg.rfind("--", 0) != 0) {
            options.m_positional.push_back(strArg);
        } else if (!isAllowed(strArg)) {
            Usage("'" + args[0] + "' has no option '" + strArg + "'");
        } else if (strArg == "--convert") {
            options.m_bConvert = true;
        } else if (strArg == "--dither") {
            options.m_bDither = true;
        } else if (strArg == "--classic-order") {
            options.m_bClassicOrder = true;
        } else if (i + 1 >= args.size()) {
            Usage("'" + strArg + "' needs a value");
        } else if (strArg == "--sizes") {
            options.m_bSizes = true;
            options.m_strSizes = args[++i];
        } else if (strArg == "--size") {
            options.m_strSize = args[++i];
        } else if (strArg == "--theme") {
            options.m_strTheme = args[++i];
        } else {
            options.m_strRole = args[++i];
        }
    }
    // Where conversion is asked for, dithering goes with it.
    if (options.m_bDither && !options.m_bConvert && isAllowed("--convert"))
        Usage("'--dither' goes with '--convert'");
    return options;
}

void ExpectPositional(const COptionArgs& options, const std::string& strCommand, size_t nCount)
{
    if (options.m_positional.size() != nCount)
        Usage("'" + strCommand + "' takes " + std::to_string(nCount) + " arguments");
}

CXCursorOptions ParseSizes(const COptionArgs& args)
{
    CXCursorOptions options;
    if (!args.m_bSizes)
        return options;
    const std::string& strSizes = args.m_strSizes;
    options.m_anSizes.clear();
    size_t nStart = 0;
    while (nStart <= strSizes.size()) {
        size_t nComma = strSizes.find(',', nStart);
        std::string strSize = strSizes.substr(nStart, nComma - nStart);
        int nSize = ParseInt(strSize, 32, 96, "--sizes");
        if (!IsXCursorSize(nSize))
            Usage("--sizes takes 32, 48, 64 and 96, not '" + strSize + "'");
        for (int nHad : options.m_anSizes)
            if (nHad == nSize)
                Usage("--sizes names " + strSize + " twice");
        options.m_anSizes.push_back(nSize);
        if (nComma == std::string::npos)
            break;
        nStart = nComma + 1;
    }
    return options;
}

void RunVx2Ani(const std::vector<std::string>& args)
{
    COptionArgs options = SplitOptions(args, {"--classic-order"});
    ExpectPositional(options, args[0], 2);
    ConvertDocumentToAni(options.m_positional[0], options.m_positional[1], options.m_bClassicOrder);
}

void RunAni2Vx(const std::vector<std::string>& args)
{
    COptionArgs options = SplitOptions(args, {"--convert", "--dither"});
    ExpectPositional(options, args[0], 2);
    CConvertOptions convert;
    convert.m_bDither = options.m_bDither;
    ConvertAniToDocument(options.m_positional[0], options.m_positional[1],
                         options.m_bConvert ? &convert : nullptr);
}

// Always through the conversion: X cursor images have colours and alpha.
void RunXCursor2Vx(const std::vector<std::string>& args)
{
    COptionArgs options = SplitOptions(args, {"--size", "--theme", "--dither"});
    ExpectPositional(options, args[0], 2);
    int nSize = options.m_strSize.empty() ? 32 : ParseInt(options.m_strSize, 1, 1024, "--size");
    CConvertOptions convert;
    convert.m_bDither = options.m_bDither;
    ConvertXCursorToDocument(options.m_strTheme, options.m_positional[0], options.m_positional[1],
                             nSize, convert);
}

void RunVx2XCursor(const std::vector<std::string>& args)
{
    COptionArgs options = SplitOptions(args, {"--sizes"});
    ExpectPositional(options, args[0], 2);
    ConvertDocumentToXCursor(options.m_positional[0], options.m_positional[1], ParseSizes(options));
}

void RunInstallTheme(const std::vector<std::string>& args)
{
    COptionArgs options = SplitOptions(args, {"--role", "--sizes"});
    ExpectPositional(options, args[0], 2);
    std::string strRole = options.m_strRole.empty() ? "default" : options.m_strRole;
    if (FindCursorRole(strRole) == nullptr)
        Usage("unknown role '" + strRole + "'");
    std::cout << InstallTheme(options.m_positional[0], options.m_positional[1], strRole,
                              ParseSizes(options));
}

void RunExportStock(const std::vector<std::string>& args)
{
    int nVariant = 1;
    if (args.size() == 6 && args[4] == "--variant")
        nVariant = -1;
    else
        ExpectArgs(args, 4);
    const EFileKind kind = FileKindFromName(args[3]);
    const bool bCursor = kind == EFileKind::Cursor;
    if (!bCursor && kind != EFileKind::Icon)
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
        RunVx2Ani(args);
    } else if (strCommand == "ani2vx") {
        RunAni2Vx(args);
    } else if (strCommand == "xcursor2vx") {
        RunXCursor2Vx(args);
    } else if (strCommand == "vx2xcursor") {
        RunVx2XCursor(args);
    } else if (strCommand == "install-theme") {
        RunInstallTheme(args);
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
