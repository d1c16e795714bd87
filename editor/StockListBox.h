#pragma once

// The left-hand list of the editing view: one item per stock of the pool,
// with its number, its image and hotspot mark, and the hotspot. It reads
// cursor and icon files into new stocks and takes files dropped on it.

#include <QStringList>

#include "core/framework/FileError.h"
#include "editor/EditListBox.h"

class CStockListBox : public CEditListBox {
    Q_OBJECT
public:
    explicit CStockListBox(CVornakView& view);
    ~CStockListBox() override;

    void MoveSelectedTo(int b) override;
    void CopySelectedTo(int b) override;
    // Reads a cursor file (".cur", any case) or otherwise an icon file into a
    // new stock before nPos (-1 appends), with the default hotspot. Takes no
    // snapshot and does not look at the pool's limit. When the file could
    // not be read (or memory ran out: Other), nothing changes.
    CFileStatus ReadStockFile(int nPos, const QString& strPath);
    // Each file before the first selected stock, or at the end, while the
    // pool has room; the place moves on by one for every file tried. Returns
    // the files that could not be read, with the place each would have had
    // in places.
    QStringList ReadDroppedFiles(const QStringList& paths, std::vector<int>& places);
    // True when the user changed the hotspots.
    bool EditSelectedHotspots();
    void DeleteSelectedStocks();
    // Hands the one selected stock to the outside editor and takes its image
    // back when the editor saved it; any other selection is refused with a message.
    void EditStockExternally();

protected:
    int ElementCount() const override;
    void PaintElement(QPainter& dc, int nIndex, const QRect& rcItem, int y, int x1) override;
    void OnDoubleClick(Qt::KeyboardModifiers modifiers) override;
    int DeleteCommand() const override;

    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
};

// The local files of a drop, in its order.
QStringList DroppedFiles(const QMimeData* pData);
