// Every writer under a failure at each call that changes the disk, and
// replacing files that have permissions or are symbolic links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "FailingFileSystem.h"
#include "TestUtil.h"
#include "core/ani/AniCursor.h"
#include "core/document/VornakDoc.h"
#include "core/settings/SettingsFile.h"
#include "xcursor/XCursorFile.h"

namespace {

// The hotspot and the one pixel set here give each picture writer something to write besides a new
// stock's defaults.
std::unique_ptr<CStock> MarkedStock()
{
    auto pStock = std::make_unique<CStock>();
    pStock->SetHotspot(4, 9);
    pStock->SetPixel(3, 3, {false, true});
    return pStock;
}

// A document big enough that the archive writes it in several pieces.
std::unique_ptr<CVornakDoc> SampleDocument()
{
    auto pDoc = std::make_unique<CVornakDoc>();
    for (int i = 0; i < 40; ++i)
        pDoc->InsertStock(-1, MarkedStock());
    auto pStep = std::make_unique<CChartStep>();
    // The step takes a stock the document already holds, so the stocks have to be inserted first.
    pStep->SetStock(pDoc->GetStock(1));
    pDoc->InsertChartStep(-1, std::move(pStep));
    return pDoc;
}

CSettings SampleSettings()
{
    CSettings settings;
    settings.m_strDefTitle = "title";
    settings.m_strCursorEditor = "editor";
    settings.m_nDefWait = 5;
    return settings;
}

// pszFile is both the name written to and the only entry the scratch directory may hold
// afterwards; write returns whether the writer reported success.
struct CWriter {
    const char* pszName;
    const char* pszFile;
    std::function<bool(const std::string&)> write;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CWriter& writer, std::ostream* pOut)
{
    *pOut << writer.pszName;
}

// Each lambda builds its own sample on every call, so a run that failed halfway leaves no state to
// the next one.
std::vector<CWriter> Writers()
{
    return {
        {"document", "a.vx",
         [](const std::string& strPath) {
             return static_cast<bool>(SampleDocument()->OnSaveDocument(strPath));
         }},
        {"cursor", "a.cur",
         [](const std::string& strPath) {
             return static_cast<bool>(MarkedStock()->WriteCursorFile(strPath, 2));
         }},
        {"icon", "a.ico",
         [](const std::string& strPath) {
             return static_cast<bool>(MarkedStock()->WriteIconFile(strPath, 1));
         }},
        {"animated cursor", "a.ani",
         [](const std::string& strPath) {
             return static_cast<bool>(SampleDocument()->ToAniCursor()->Write(strPath));
         }},
        {"X cursor", "a",
         [](const std::string& strPath) {
             return static_cast<bool>(WriteXCursorFile(*SampleDocument(), strPath));
         }},
        {"settings", "a.ini",
         [](const std::string& strPath) {
             return static_cast<bool>(SettingsFile::Write(strPath, SampleSettings()));
         }},
    };
}

// Shaped like a settings section because SettingsFile::Write answers BadFormat for an existing
// file it does not take for settings; the other writers replace it whatever it holds.
const Bytes s_oldBytes = {'[', 'o', 'l', 'd', ']', '\n'};

class EveryWriter : public ::testing::TestWithParam<CWriter> {};

// Runs the writer again and again, failing call 0, then 1, then 2, each time in a new directory,
// until a run ends before its failing call is reached.
TEST_P(EveryWriter, AFailureAtAnyCallKeepsTheOldFileAndLeavesNothing)
{
    const CWriter& writer = GetParam();
    int nFaults = 0;
    for (int nFailAt = 0;; ++nFailAt) {
        SCOPED_TRACE("failing call " + std::to_string(nFailAt));
        CScratchDir dir;
        const std::string strPath = dir.Path(writer.pszFile);
        WriteBytes(strPath, s_oldBytes);
        // Even calls fail with EIO and odd ones with ENOSPC, so call 0 sees an I/O error and call
        // 1 a full disk.
        CFailingFileSystem fs(nFailAt, nFailAt % 2 ? ENOSPC : EIO);
        bool bWritten;
        {
            // The override is confined to this block, so the checks below look at the disk without
            // injected failures.
            CFileSystemOverride use(&fs);
            bWritten = writer.write(strPath);
        }
        // Checked after success as well as failure: a temporary file left behind would show as a
        // second entry.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{writer.pszFile});
        // No failure was injected, so the writer made at most nFailAt calls and every one of them
        // has had its turn. This is the loop's only regular way out.
        if (!fs.m_bFailed) {
            EXPECT_TRUE(bWritten);
            EXPECT_NE(ReadBytes(strPath), s_oldBytes);
            break;
        }
        ++nFaults;
        EXPECT_FALSE(bWritten) << "a failure was reported as success";
        EXPECT_EQ(ReadBytes(strPath), s_oldBytes);
    }
    // At least one write, the sync, the close and the rename.
    EXPECT_GE(nFaults, 4);
}

TEST_P(EveryWriter, AReplacedFileKeepsItsPermissions)
{
    CScratchDir dir;
    const std::string strPath = dir.Path(GetParam().pszFile);
    WriteBytes(strPath, s_oldBytes);
    // 0640 is neither the 0600 of mkstemp nor the 0644 of a usual umask, so a new file that did
    // not take over the old mode would show.
    ASSERT_EQ(::chmod(strPath.c_str(), 0640), 0);
    ASSERT_TRUE(GetParam().write(strPath));
    struct stat st;
    ASSERT_EQ(::stat(strPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_P(EveryWriter, ALinkIsWrittenThroughAndStaysALink)
{
    CScratchDir dir;
    const std::string strTarget = dir.Path(std::string("real-") + GetParam().pszFile);
    const std::string strLink = dir.Path(GetParam().pszFile);
    WriteBytes(strTarget, s_oldBytes);
    ASSERT_EQ(::symlink(strTarget.c_str(), strLink.c_str()), 0);
    ASSERT_TRUE(GetParam().write(strLink));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the target's type.
    ASSERT_EQ(::lstat(strLink.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(ReadBytes(strTarget), s_oldBytes);
    // The link and its target, with no temporary file beside either.
    EXPECT_EQ(dir.Entries().size(), 2u);
}

// GoogleTest allows only letters, digits and underscores in these names, so "animated cursor"
// becomes "animated_cursor".
INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter, ::testing::ValuesIn(Writers()), [](const auto& p) {
    std::string strName = p.param.pszName;
    std::replace(strName.begin(), strName.end(), ' ', '_');
    return strName;
});

} // namespace
