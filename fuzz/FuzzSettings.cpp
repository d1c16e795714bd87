// A settings file of any content: read, written, read again to the same
// values; a second save gives the same bytes.

#include "FuzzFile.h"
#include "FuzzTargets.h"
#include "core/settings/SettingsFile.h"

void FuzzSettings(const uint8_t* pData, size_t nSize)
{
    const std::string strPath = WriteFuzzFile("in.ini", pData, nSize);
    CSettings first;
    // A file that cannot be read leaves the defaults, which must save too.
    static_cast<void>(SettingsFile::Read(strPath, first));
    if (!SettingsFile::Write(strPath, first))
        return; // a file too large to rewrite stays as it was
    CSettings second;
    FUZZ_CHECK(SettingsFile::Read(strPath, second));
    FUZZ_CHECK(first == second);
    const std::string strSaved = ReadFuzzFile(strPath);
    FUZZ_CHECK(SettingsFile::Write(strPath, second));
    FUZZ_CHECK(ReadFuzzFile(strPath) == strSaved);
}

POMREL_FUZZ_TARGET(FuzzSettings)
