#pragma once

// Which kind of file a stock came from and in which header variant, so that
// saving writes it back the way it was read.

#include <cstdint>
#include <optional>
#include <string>

struct CStockFileKind {
    bool m_bCursor = true;
    // The variant numbers of the settings: cursor 0 AppStudio, 1 ImageEdit,
    // 2 WorkShop; icon 0 AppStudio/WorkShop, 1 IconEdit/ImageEdit.
    uint16_t m_nVariant = 0;
    // Images in the file; only the one the reader takes is written back.
    int m_nImageCount = 1;
    bool operator==(const CStockFileKind&) const = default;
};

// For a file the cursor or icon reader has accepted: the variant its
// colour count and image size fields show. Nothing when the file does not
// read as one.
std::optional<CStockFileKind> DetectStockFileKind(const std::string& strPath);
