#pragma once

// The stock editor's model: one stock read from a cursor or icon file, the
// drawing on it, and the undo and redo of every change. No Qt: the window
// only forwards the user's strokes and commands here.

#include <string>
#include <vector>

#include "core/document/Stock.h"
#include "core/formats/StockFileKind.h"
#include "core/framework/FileError.h"
#include "core/stockedit/StockDrawing.h"

class CStockEditModel : public CStockDrawing {
public:
    CStockEditModel();
    ~CStockEditModel() override;

    // Reads a cursor or an icon file, as its content says. On failure the
    // model keeps what it held; the status's reason says which field was
    // refused.
    CFileStatus Open(const std::string& strPath);
    // Writes the stock back to its file in the kind and variant it was read
    // in; the old file is replaced only by a complete new one.
    CFileStatus Save();
    // Whether a save through a link writes the file it names (the user's
    // own link, the default) or replaces the link with the file.
    void SetLinkRule(ELinkRule links) { m_links = links; }

    const std::string& GetPath() const { return m_strPath; }
    const CStockFileKind& GetFileKind() const { return m_kind; }
    bool IsCursorFile() const { return m_kind.m_bCursor; }
    // True while the stock differs from what the file holds.
    bool IsModified() const;

    // Cursor files have a hotspot; the hotspot tool moves it unless it is
    // kept (a document that handed the stock over keeps its own).
    bool HasHotspot() const override { return m_kind.m_bCursor; }
    bool CanSetHotspot() const override { return m_kind.m_bCursor && !m_bHotspotKept; }
    void KeepHotspot(bool bKept) { m_bHotspotKept = bKept; }
    bool IsHotspotKept() const { return m_bHotspotKept; }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo();
    void Redo();

protected:
    void OnEndChange(const CStock& before, bool bChanged) override;

private:
    CStock m_saved;
    std::string m_strPath;
    ELinkRule m_links = ELinkRule::Follow;
    CStockFileKind m_kind;
    bool m_bHotspotKept = false;
    std::vector<CStock> m_undo;
    std::vector<CStock> m_redo;
};
