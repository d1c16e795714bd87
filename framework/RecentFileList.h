#pragma once

// The recent-file list: the last few documents opened or saved under a new
// name, newest first, kept in the user's settings of the program.

#include <QString>
#include <QStringList>

class QMenu;
class CFrameWnd;

class CRecentFileList {
public:
    CRecentFileList(int nFirstID, const QString& strSection, int nSize);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    QString GetPath(int nIndex) const;
    const QStringList& GetPaths() const { return m_paths; }

    // The path goes to the top; the oldest falls off when the list is full.
    void Add(const QString& strPath);
    void Remove(int nIndex);

    void ReadList();
    void WriteList() const;

    // In each menu that holds the first entry's command: one item per entry
    // in place of it, or the first item alone, grey, while the list is empty.
    void UpdateMenu(CFrameWnd& frame) const;

private:
    int m_nFirstID;
    QString m_strSection;
    int m_nSize;
    QStringList m_paths;
};
