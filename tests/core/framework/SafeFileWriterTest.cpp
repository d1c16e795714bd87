/*
 * Checks that writing a file either replaces it completely or leaves the old one exactly as it
 * was. Most tests write new bytes over a file in a scratch folder, then compare its content and
 * the folder's listing, which would show a leftover temporary file. CFaultyFileSystem makes
 * opening, writing or renaming fail on demand, so each stage of a write can be broken in turn. The
 * last test covers opening files for reading.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "FaultyFileSystem.h"
#include "TestUtil.h"
#include "core/framework/File.h"

namespace {

const Bytes kOld = {1, 2, 3};
// Longer than the old content and different from its first byte on, so a partly written target
// would match neither.
const Bytes kNew = {9, 8, 7, 6};

TEST(SafeFileWriter, CommitReplacesTheTargetAndLeavesNothingElse)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.bin"), kOld);
    EXPECT_EQ(WriteWholeFile(dir.Path("a.bin"), kNew.data(), kNew.size()).m_cause, EFileCause::Ok);
    EXPECT_EQ(ReadBytes(dir.Path("a.bin")), kNew);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.bin"});
}

TEST(SafeFileWriter, ReplacingKeepsTheFilePermissions)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.bin"), kOld);
    ::chmod(dir.Path("a.bin").c_str(), 0640);
    // The new content arrives in another file that is renamed over the old one, so the permissions
    // must be carried over to it.
    ASSERT_EQ(WriteWholeFile(dir.Path("a.bin"), kNew.data(), kNew.size()).m_cause, EFileCause::Ok);
    struct stat st;
    ASSERT_EQ(::stat(dir.Path("a.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SafeFileWriter, WritingThroughALinkReplacesTheLinkedFile)
{
    CScratchDir dir;
    WriteBytes(dir.Path("real.bin"), kOld);
    std::filesystem::create_symlink(dir.Path("real.bin"), dir.Path("link.bin"));
    ASSERT_EQ(WriteWholeFile(dir.Path("link.bin"), kNew.data(), kNew.size()).m_cause,
              EFileCause::Ok);
    // A rename onto the link's own name would turn it into a plain file and leave real.bin with
    // the old bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.bin")));
    EXPECT_EQ(ReadBytes(dir.Path("real.bin")), kNew);
}

TEST(SafeFileWriter, DiscardedWriteLeavesTheOldFile)
{
    CScratchDir dir;
    WriteBytes(dir.Path("a.bin"), kOld);
    {
        // Goes out of scope without Commit, so its destructor must remove what was written so far.
        CSafeFileWriter writer;
        ASSERT_EQ(writer.Open(dir.Path("a.bin")), EFileCause::Ok);
        writer.Write(kNew.data(), kNew.size());
    }
    EXPECT_EQ(ReadBytes(dir.Path("a.bin")), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.bin"});
}

// An error number of 0 means that this stage doesn't fail.
struct FaultCase {
    const char* pszName;
    int nOpenErrno;
    int nWriteErrno;
    long nBytesBefore;
    int nRenameErrno;
    EFileCause expected;
};

void PrintTo(const FaultCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class SafeFileWriterFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SafeFileWriterFaults, FailureKeepsTheOldFileAndReportsItsCause)
{
    const FaultCase& c = GetParam();
    CScratchDir dir;
    WriteBytes(dir.Path("a.bin"), kOld);
    CFaultyFileSystem fs;
    fs.m_nOpenErrno = c.nOpenErrno;
    fs.m_nWriteErrno = c.nWriteErrno;
    fs.m_nWritesBeforeFault = c.nBytesBefore;
    fs.m_nRenameErrno = c.nRenameErrno;
    CFileStatus status;
    {
        // Replaces the file system only within this block, so the checks below look at the real
        // folder. The faulty one is declared outside because it must outlive the override.
        CFileSystemOverride use(&fs);
        status = WriteWholeFile(dir.Path("a.bin"), kNew.data(), kNew.size());
    }
    EXPECT_EQ(status.m_cause, c.expected);
    EXPECT_EQ(ReadBytes(dir.Path("a.bin")), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.bin"});
}

// The rename case fails last, when all new bytes are already written, and still the temporary file
// must go. EACCES gives AccessDenied from either stage, while EIO has no cause of its own and
// becomes General.
INSTANTIATE_TEST_SUITE_P(
    Causes, SafeFileWriterFaults,
    ::testing::Values(FaultCase{"AccessDenied", EACCES, 0, 0, 0, EFileCause::AccessDenied},
                      FaultCase{"DiskFullAtOnce", 0, ENOSPC, 0, 0, EFileCause::DiskFull},
                      FaultCase{"DiskFullPartWay", 0, ENOSPC, 2, 0, EFileCause::DiskFull},
                      FaultCase{"HardwareError", 0, EIO, 1, 0, EFileCause::General},
                      FaultCase{"RenameRefused", 0, 0, 0, EACCES, EFileCause::AccessDenied}),
    [](const auto& p) { return std::string(p.param.pszName); });

// Three bad targets with three causes: a folder that doesn't exist, a folder in the file's place,
// and a path ending in a slash, which has no file name at all.
TEST(SafeFileWriter, BadTargetsAreRefusedBeforeAnythingIsWritten)
{
    CScratchDir dir;
    std::filesystem::create_directory(dir.Path("folder"));
    EXPECT_EQ(WriteWholeFile(dir.Path("missing/a.bin"), kNew.data(), kNew.size()).m_cause,
              EFileCause::NotFound);
    EXPECT_EQ(WriteWholeFile(dir.Path("folder"), kNew.data(), kNew.size()).m_cause,
              EFileCause::AccessDenied);
    EXPECT_EQ(WriteWholeFile(dir.Path("folder") + "/", kNew.data(), kNew.size()).m_cause,
              EFileCause::InvalidName);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path("folder")));
}

TEST(File, OpenReportsWhyItFailed)
{
    CScratchDir dir;
    std::filesystem::create_directory(dir.Path("folder"));
    CFile file;
    EXPECT_EQ(file.Open(dir.Path("none.bin")), EFileCause::NotFound);
    EXPECT_EQ(file.Open(dir.Path("none/x.bin")), EFileCause::NotFound);
    EXPECT_EQ(file.Open(dir.Path("folder")), EFileCause::AccessDenied);
    // The device exists and can normally be opened, but it is no regular file, so it is refused
    // with the general cause.
    EXPECT_EQ(file.Open("/dev/null"), EFileCause::General);
    // The same object went through all the failed attempts, and none of them may leave it open.
    EXPECT_FALSE(file.IsOpen());
}

} // namespace
