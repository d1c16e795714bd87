/*
 * Carries the settings between a CSettings and the text of an INI file. ExchangeKeys lists the
 * keys once and serves both directions, chosen by bLoad. A read loads the bytes, parses them and
 * fills the fields even when loading failed; a write parses the old bytes, changes the keys in
 * that text and writes the whole result only if it differs. Read and Write wrap these steps and
 * turn std::bad_alloc into a status.
 */
#include "core/settings/SettingsFile.h"

#include <new>

#include "core/framework/File.h"
#include "core/settings/IniText.h"
#include "core/settings/ProfileFile.h"

namespace {

const char s_szSection[] = "Default";

// The keys, their defaults, in file order.
void ExchangeKeys(const CProfileFile& profile, bool bLoad, CSettings& settings)
{
    profile.ExchangePoint(bLoad, s_szSection, "Hotspot", settings.m_ptDefHotspot, {0, 0});
    profile.ExchangeInt(bLoad, s_szSection, "Wait", settings.m_nDefWait, 1);
    profile.ExchangePoint(bLoad, s_szSection, "Move", settings.m_ptDefMove, {0, 0});
    profile.ExchangeString(bLoad, s_szSection, "Tiitle", settings.m_strDefTitle, "(none)");
    profile.ExchangeString(bLoad, s_szSection, "Producer", settings.m_strDefProducer, "(none)");
    profile.ExchangeRect(bLoad, s_szSection, "FrameRect", settings.m_rcFrame,
                         {-32768, -32768, 0, 0});
    profile.ExchangeInt(bLoad, s_szSection, "CursorFileFormat", settings.m_nCursorFileFormat, 1);
    profile.ExchangeInt(bLoad, s_szSection, "IconFileFormat", settings.m_nIconFileFormat, 1);
    profile.ExchangeString(bLoad, s_szSection, "CursorEditor", settings.m_strCursorEditor,
                           "iconedit.exe");
    profile.ExchangeInt(bLoad, s_szSection, "EditByCursor", settings.m_bEditByCursor, 0);
}

CFileStatus ReadKeys(const std::string& strPath, CSettings& settings)
{
    std::string strBytes;
    CFileStatus status = LoadIniFile(strPath, false, strBytes);
    // An unreadable file gives every default, as an empty one does.
    CIniText text(strBytes);
    ExchangeKeys(CProfileFile(text), true, settings);
    // Returned only after the fields are filled, so a caller may drop the status and still use
    // settings.
    return status;
}

CFileStatus WriteKeys(const std::string& strPath, const CSettings& settings)
{
    std::string strOld;
    // The write starts from the bytes already in the file, because everything outside these keys
    // has to be carried over; when loading fails, nothing is written.
    CFileStatus status = LoadIniFile(strPath, true, strOld);
    if (!status)
        return status;
    CIniText text(strOld);
    // ExchangeKeys takes a non-const reference since it also loads, so it works on a copy and the
    // caller's settings stay const.
    CSettings copy = settings;
    ExchangeKeys(CProfileFile(text), false, copy);
    const std::string strNew = text.Bytes();
    if (strNew == strOld)
        return CFileStatus::Ok();
    // A file the reader would refuse is not written.
    if (strNew.size() > kMaxIniFileBytes)
        return CFileStatus::Fail(EFileCause::BadFormat, "the settings would take more than 1 MiB");
    return WriteWholeFile(strPath, strNew.data(), strNew.size());
}

} // namespace

namespace SettingsFile {

CFileStatus Read(const std::string& strPath, CSettings& settings)
{
    try {
        return ReadKeys(strPath, settings);
    } catch (const std::bad_alloc&) {
        // Memory may run out midway, so settings can then hold a mix of exchanged and earlier
        // values.
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
}

CFileStatus Write(const std::string& strPath, const CSettings& settings)
{
    try {
        return WriteKeys(strPath, settings);
    } catch (const std::bad_alloc&) {
        return CFileStatus::Fail(EFileCause::Other, "out of memory");
    }
}

} // namespace SettingsFile
