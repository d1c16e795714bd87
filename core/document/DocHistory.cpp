/*
 * Keeps a row of document states with an index for the current one and another for the one in the
 * file. Record captures the document after a change and appends it; undo and redo read Back or
 * Ahead, and StepBack or StepOn moves the index only afterwards. When a state cannot be stored,
 * m_bPastCurrent marks the document as standing beyond the current state, and undo, redo and the
 * modified test all take it into account.
 */
#include "core/document/DocHistory.h"

#include <new>

#include "core/document/DocState.h"

CDocHistory::CDocHistory(size_t nMaxBytes) : m_nMaxBytes(nMaxBytes)
{
}

CDocHistory::~CDocHistory() = default;

void CDocHistory::Start(const CVornakDoc& doc, bool bSaved) noexcept
{
    if (IsStarted())
        return;
    try {
        std::unique_ptr<CDocState> pState = CDocState::Capture(doc, nullptr);
        const size_t nBytes = pState->BytesBeyond(nullptr);
        m_states.push_back({std::move(pState), nBytes});
        m_nBytes = nBytes;
        m_nCurrent = 0;
        m_nSaved = bSaved ? 0 : -1;
        m_bPastCurrent = false;
    } catch (const std::bad_alloc&) {
        Clear();
    }
}

CDocHistory::ERecord CDocHistory::Record(const CVornakDoc& doc) noexcept
{
    if (!IsStarted()) {
        // The state before the change could not be kept: this one becomes
        // the first, and the change cannot be undone.
        Start(doc, false);
        return ERecord::NotRecorded;
    }
    DropAhead();
    try {
        const CDocState* pCurrent = GetCurrent();
        std::unique_ptr<CDocState> pState = CDocState::Capture(doc, pCurrent);
        if (!pState) {
            // An earlier unrecorded change may have set the flag; the document now equals the
            // current state again.
            m_bPastCurrent = false;
            return ERecord::Unchanged;
        }
        const size_t nBytes = pState->BytesBeyond(pCurrent);
        // The index and byte total follow the push, so running out of memory here leaves both in
        // step with m_states.
        m_states.push_back({std::move(pState), nBytes});
        ++m_nCurrent;
        m_nBytes += nBytes;
        m_bPastCurrent = false;
        KeepWithinLimit();
        return ERecord::Recorded;
    } catch (const std::bad_alloc&) {
        // The current state stays the base of comparison, so the next Record that succeeds takes
        // this change and its own as one step.
        m_bPastCurrent = true;
        return ERecord::NotRecorded;
    }
}

bool CDocHistory::CanUndo() const
{
    return IsStarted() && (m_bPastCurrent || m_nCurrent > 0);
}

bool CDocHistory::CanRedo() const
{
    return IsStarted() && !m_bPastCurrent && m_nCurrent + 1 < static_cast<int>(m_states.size());
}

const CDocState* CDocHistory::Back() const
{
    if (!CanUndo())
        return nullptr;
    // Past the current state, one step back is the current state itself, so StepBack then clears
    // the flag and leaves the index.
    return m_bPastCurrent ? GetCurrent()
                          : m_states[static_cast<size_t>(m_nCurrent - 1)].m_pState.get();
}

const CDocState* CDocHistory::Ahead() const
{
    return CanRedo() ? m_states[static_cast<size_t>(m_nCurrent + 1)].m_pState.get() : nullptr;
}

void CDocHistory::StepBack()
{
    if (!CanUndo())
        return;
    if (m_bPastCurrent)
        m_bPastCurrent = false;
    else
        --m_nCurrent;
}

void CDocHistory::StepOn()
{
    if (CanRedo())
        ++m_nCurrent;
}

void CDocHistory::MarkSaved()
{
    // While the document is past the current state no kept state equals it, so none can be marked.
    if (IsStarted())
        m_nSaved = m_bPastCurrent ? -1 : m_nCurrent;
}

bool CDocHistory::IsModified() const
{
    return !IsStarted() || m_bPastCurrent || m_nCurrent != m_nSaved;
}

void CDocHistory::Clear()
{
    m_states.clear();
    m_nCurrent = -1;
    m_nSaved = -1;
    m_bPastCurrent = false;
    m_nBytes = 0;
}

const CDocState* CDocHistory::GetCurrent() const
{
    return IsStarted() ? m_states[static_cast<size_t>(m_nCurrent)].m_pState.get() : nullptr;
}

// The newest states go first; each held only what the one before it did not.
void CDocHistory::DropAhead()
{
    while (static_cast<int>(m_states.size()) > m_nCurrent + 1) {
        m_nBytes -= m_states.back().m_nBytes;
        m_states.pop_back();
    }
    // The file's state was among those dropped and no undo or redo can reach it, so the document
    // counts as modified until the next save.
    if (m_nSaved > m_nCurrent)
        m_nSaved = -1;
}

// What the oldest state shared with the next one now belongs to that one.
void CDocHistory::DropOldest()
{
    m_nBytes -= m_states.front().m_nBytes;
    m_states.pop_front();
    --m_nCurrent;
    // Every index moves down by one: a saved 3 becomes 2, while a saved 0 was the dropped state
    // and becomes -1.
    m_nSaved = m_nSaved > 0 ? m_nSaved - 1 : -1;
    CEntry& oldest = m_states.front();
    const size_t nAll = oldest.m_pState->BytesBeyond(nullptr);
    // The total swaps the entry's partial size for its full one: if it counted 40 bytes beyond its
    // predecessor and holds 510 alone, 470 are added.
    m_nBytes += nAll - oldest.m_nBytes;
    oldest.m_nBytes = nAll;
}

void CDocHistory::KeepWithinLimit()
{
    // The current state is kept even when it alone exceeds the limit; this also ensures DropOldest
    // finds a next state at the front.
    while (m_nBytes > m_nMaxBytes && m_nCurrent > 0)
        DropOldest();
}
