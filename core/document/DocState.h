#pragma once

// One state of a document as its history keeps it. A state never changes;
// it shares with the state before it everything that did not change between
// them: the image blocks of the stocks, the runs of stocks around a changed
// one, the chart. A step thus costs about what it changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/document/VornakDoc.h"

// A stock as a state holds it.
struct CStockState {
    std::shared_ptr<const CStock::CImageBlock> m_pBlock;
    int16_t m_nHotspotX = 0;
    int16_t m_nHotspotY = 0;
    uint16_t m_nWidth = CStock::kSide;
    uint16_t m_nHeight = CStock::kSide;
    uint16_t m_nBitCount = 1;
    bool operator==(const CStockState&) const = default;
};

// Consecutive stocks of the pool. States share the runs in which no stock
// changed.
struct CStockRun {
    static constexpr int kLength = 16;
    int m_nCount = 0;
    std::array<CStockState, kLength> m_stocks;
};

// A chart step as a state holds it: its stock by position in the pool.
struct CChartEntry {
    static constexpr uint16_t kNoStock = 0xFFFF;
    uint16_t m_nStock = kNoStock;
    uint8_t m_nStockIndex = 0;
    uint8_t m_nWait = 1;
    int8_t m_nMoveX = 0;
    int8_t m_nMoveY = 0;
    bool operator==(const CChartEntry&) const = default;
};

class CDocState {
public:
    CDocState() = default;
    CDocState(const CDocState&) = delete;
    CDocState& operator=(const CDocState&) = delete;

    // The document as it stands, sharing with pBefore what did not change;
    // nullptr when nothing changed. Throws std::bad_alloc when memory runs
    // out. A chart step whose stock is not in the pool keeps no stock.
    static std::unique_ptr<CDocState> Capture(const CVornakDoc& doc, const CDocState* pBefore);

    // New stocks and steps for a document that takes this state: the steps
    // refer to the new stocks. Throws std::bad_alloc when memory runs out.
    void Rebuild(CVornakDoc::CStockArray& stocks, CVornakDoc::CChart& chart) const;

    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetProducer() const { return m_strProducer; }
    uint16_t GetImageWidth() const { return m_nImageWidth; }
    uint16_t GetImageHeight() const { return m_nImageHeight; }
    int GetStockCount() const { return m_nStockCount; }
    const CStockState& GetStock(int nPos) const;
    const std::vector<CChartEntry>& GetChart() const { return *m_pChart; }

    // The heap bytes this state holds that pOlder does not hold; all it
    // holds without pOlder. Allocator overheads are counted as well.
    size_t BytesBeyond(const CDocState* pOlder) const noexcept;

private:
    bool SharesRun(size_t nRun, const CDocState* pOlder) const;
    size_t NewBlocks(const CDocState* pOlder) const noexcept;
    bool SameRun(size_t nRun, const CVornakDoc& doc) const;
    bool SameFields(const CVornakDoc& doc) const;

    std::string m_strTitle;
    std::string m_strProducer;
    uint16_t m_nImageWidth = CStock::kSide;
    uint16_t m_nImageHeight = CStock::kSide;
    int m_nStockCount = 0;
    std::vector<std::shared_ptr<const CStockRun>> m_runs;
    std::shared_ptr<const std::vector<CChartEntry>> m_pChart;
};
