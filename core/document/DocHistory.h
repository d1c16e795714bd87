#pragma once

// The states a document went through, for undo and redo: the current one,
// those before it and, after an undo, those ahead of it. Each change the
// user makes is one step from a state to the next (see DocEdit.h). The
// history also knows which state the file holds, so that the document is
// modified exactly when it stands elsewhere.
//
// It holds at most a number of bytes (64 MiB unless told otherwise): the
// oldest states go first. Nothing is kept until the first edit begins.

#include <cstddef>
#include <deque>
#include <memory>

class CDocState;
class CVornakDoc;

class CDocHistory {
public:
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    enum class ERecord {
        Unchanged,   // the document equals the current state: no step
        Recorded,    // one step on
        NotRecorded, // no memory for the state: an undo takes the change back, a redo cannot bring
                     // it
    };

    explicit CDocHistory(size_t nMaxBytes = kMaxBytes);
    ~CDocHistory();
    CDocHistory(const CDocHistory&) = delete;
    CDocHistory& operator=(const CDocHistory&) = delete;

    bool IsStarted() const { return !m_states.empty(); }
    // Keeps the document as it stands as the first state, unless one is
    // kept already; bSaved: whether the file holds it. Keeps none when
    // memory runs out.
    void Start(const CVornakDoc& doc, bool bSaved) noexcept;
    // The document as it stands after the current state; the states ahead
    // of the current one are dropped.
    ERecord Record(const CVornakDoc& doc) noexcept;

    bool CanUndo() const;
    bool CanRedo() const;
    // The state one step back or on; nullptr when there is none. Once the
    // document has taken it, StepBack or StepOn moves there.
    const CDocState* Back() const;
    const CDocState* Ahead() const;
    void StepBack();
    void StepOn();

    // The file now holds the document as it stands.
    void MarkSaved();
    // Whether the document differs from its file, as far as the history
    // knows; true while it keeps no state.
    bool IsModified() const;

    void Clear();
    size_t GetBytes() const { return m_nBytes; }
    // Steps that can be undone and redone in all.
    int GetStepCount() const { return static_cast<int>(m_states.size()) - (IsStarted() ? 1 : 0); }
    const CDocState* GetCurrent() const;

private:
    struct CEntry {
        std::unique_ptr<CDocState> m_pState;
        size_t m_nBytes; // beyond the state before it
    };

    void DropAhead();
    void DropOldest();
    void KeepWithinLimit();

    std::deque<CEntry> m_states;
    int m_nCurrent = -1;
    int m_nSaved = -1; // -1: no state kept is the file's
    // The document changed after the current state without a step.
    bool m_bPastCurrent = false;
    size_t m_nBytes = 0;
    size_t m_nMaxBytes;
};
