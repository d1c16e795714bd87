#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/framework/Object.h"

class CStock;

// One step of the chart: which stock to show, for how long, and how far the
// cursor moves when the step is reached.
class CChartStep : public CObject {
public:
    static constexpr size_t kSlotSize = 4;

    CChartStep() = default;
    CChartStep(const CChartStep&) = default;
    CChartStep& operator=(const CChartStep&) = default;
    ~CChartStep() override = default;

    // A copy with the same numbers and the same stock; nullptr when memory runs out.
    std::unique_ptr<CChartStep> Clone() const;

    // Pool position of the stock, meaningful only while the file is written or read.
    uint8_t GetStockIndex() const { return m_nStockIndex; }
    void SetStockIndex(uint8_t nIndex) { m_nStockIndex = nIndex; }
    // In units of 100 ms.
    uint8_t GetWait() const { return m_nWait; }
    void SetWait(uint8_t nWait) { m_nWait = nWait; }
    int8_t GetMoveX() const { return m_nMoveX; }
    int8_t GetMoveY() const { return m_nMoveY; }
    void SetMove(int8_t nX, int8_t nY);
    // The stock belongs to the document's pool, not to the step.
    CStock* GetStock() const { return m_pStock; }
    void SetStock(CStock* pStock) { m_pStock = pStock; }

    // The 4-byte chart slot: stock index, wait, move X, move Y.
    void Serialize(CArchive& ar) override;

private:
    uint8_t m_nStockIndex = 0;
    uint8_t m_nWait = 1;
    int8_t m_nMoveX = 0;
    int8_t m_nMoveY = 0;
    CStock* m_pStock = nullptr;
};
