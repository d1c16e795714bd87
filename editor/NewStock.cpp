/*
 * Reads a cursor or icon file into a new stock and gives it the hotspot of the current settings.
 */
#include "editor/NewStock.h"

#include "core/document/Stock.h"
#include "core/settings/Settings.h"
#include "editor/EditorHost.h"
#include "framework/DocumentUi.h"

void SetDefaultHotspot(CStock& stock)
{
    const CPoint& ptHotspot = CurrentSettings().m_ptDefHotspot;
    stock.SetHotspot(static_cast<int16_t>(ptHotspot.x), static_cast<int16_t>(ptHotspot.y));
}

CFileStatus ReadNewStock(const QString& strPath, bool bCursor, uint16_t nWidth, uint16_t nHeight,
                         std::unique_ptr<CStock>& pStock)
{
    auto pRead = std::make_unique<CStock>();
    const std::string strFile = EncodePath(strPath);
    CFileStatus status = bCursor ? pRead->ReadCursorFile(strFile, nWidth, nHeight)
                                 : pRead->ReadIconFile(strFile, nWidth, nHeight);
    if (!status)
        return status;
    // Must follow the read, so that the default replaces a hotspot taken from the file.
    SetDefaultHotspot(*pRead);
    // Only a successful read gets here; a stock pStock held before is destroyed.
    pStock = std::move(pRead);
    return status;
}
