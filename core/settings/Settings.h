#pragma once

#include <cstdint>
#include <string>

#include "core/framework/Types.h"

// The outside editor's command line until the user sets another.
inline constexpr char kDefaultCursorEditor[] = "iconedit.exe";

// The user's settings in force for the whole run. Every number is signed
// 16-bit; values from the file are kept as read, and only the dialogs bring
// them into range when they show them.
struct CSettings {
    CPoint m_ptDefHotspot;           // hotspot of new stocks
    int16_t m_nDefWait = 0;          // wait of new chart steps, in 100 ms
    CPoint m_ptDefMove;              // move of new chart steps, in pixels
    std::string m_strDefTitle;       // Shift-JIS
    std::string m_strDefProducer;    // Shift-JIS
    CRect m_rcFrame;                 // main window, screen coordinates
    int16_t m_nCursorFileFormat = 0; // 0 AppStudio, 1 ImageEdit, 2 WorkShop
    int16_t m_nIconFileFormat = 0;   // 0 AppStudio/WorkShop, 1 IconEdit/ImageEdit
    std::string m_strCursorEditor;   // command line of the outside editor
    int16_t m_bEditByCursor = 0;     // 1: hand stocks out as cursor files, 0: as icon files

    bool operator==(const CSettings&) const = default;
};

// Reads every key of the settings file into settings (bLoad), or writes
// every field to it, making its folder when missing. Missing keys give
// their defaults; failed writes are not reported and leave the file as it was.
void ExchangeSettings(CSettings& settings, bool bLoad, const std::string& strIniPath);

// The executable's drive, folder and base name with ".ini"; empty when the
// name is missing or the path is too long to build.
std::string SettingsPathForExecutable(const std::string& strExePath);

// The settings file beside the executable when its folder is named and writable;
// otherwise the same file name inside strUserConfigDir, which writing the
// file creates (an installed program cannot write beside itself). When the
// executable's name cannot be had, the file is "pomrel.ini". Empty when no
// path can be built.
std::string ChooseSettingsPath(const std::string& strExePath, const std::string& strUserConfigDir);
