/*
 * Keeps file paths newest first, and copies them to and from the settings and into menus. Add and
 * Remove change only the list in memory, so WriteList has to follow for the change to last and
 * UpdateMenu for it to show. One index ties everything together: entry i has the command
 * m_nFirstID + i, the settings key File(i + 1) and the menu number i + 1.
 */
#include "framework/RecentFileList.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/Resources.h"

namespace {

// Long paths keep their start and their file name.
QString MenuPath(const QString& strPath)
{
    constexpr qsizetype kMaxChars = 48;
    QString str = QDir::toNativeSeparators(strPath);
    if (str.size() <= kMaxChars)
        return str;
    qsizetype nName = str.lastIndexOf(QDir::separator());
    QString strName = str.mid(nName);
    // strName starts with its separator. If it has 12 characters, the head gets 48 - 12 - 3 = 33
    // and the result is 48 long; a very long name still leaves a head of 3, and the result then
    // exceeds the limit.
    qsizetype nHead = std::max<qsizetype>(3, kMaxChars - strName.size() - 3);
    return str.left(nHead) + QStringLiteral("...") + strName;
}

} // namespace

CRecentFileList::CRecentFileList(int nFirstID, const QString& strSection, int nSize)
    : m_nFirstID(nFirstID), m_strSection(strSection), m_nSize(nSize)
{
}

QString CRecentFileList::GetPath(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_paths[nIndex] : QString();
}

void CRecentFileList::Add(const QString& strPath)
{
    QString strCanonical = CanonicalPath(strPath);
    // Runs from the end so that removeAt does not shift entries still to be compared. Stored paths
    // are made canonical for the comparison too, because ReadList takes them from the settings
    // unchanged.
    for (qsizetype i = m_paths.size() - 1; i >= 0; --i)
        if (CanonicalPath(m_paths[i]) == strCanonical)
            m_paths.removeAt(i);
    m_paths.prepend(strCanonical);
    while (m_paths.size() > m_nSize)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_paths.removeAt(nIndex);
}

void CRecentFileList::ReadList()
{
    QSettings settings;
    settings.beginGroup(m_strSection);
    m_paths.clear();
    for (int i = 0; i < m_nSize; ++i) {
        QString strPath = settings.value(QStringLiteral("File%1").arg(i + 1)).toString();
        // A missing key leaves no gap: with File2 absent, File3 becomes index 1.
        if (!strPath.isEmpty())
            m_paths.append(strPath);
    }
}

void CRecentFileList::WriteList() const
{
    QSettings settings;
    // Clears the whole group first. Otherwise, after a list shrinks from four entries to two, the
    // old File3 and File4 would come back at the next ReadList.
    settings.remove(m_strSection);
    settings.beginGroup(m_strSection);
    for (int i = 0; i < GetCount(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), m_paths[i]);
}

void CRecentFileList::UpdateMenu(CFrameWnd& frame) const
{
    QAction* pFirst = frame.FindCommandAction(m_nFirstID);
    if (!pFirst)
        return;
    for (QMenu* pMenu : frame.findChildren<QMenu*>()) {
        if (!pMenu->actions().contains(pFirst))
            continue;
        // The first action stays as the anchor and the others are taken out, so repeated updates
        // neither double entries nor leave surplus ones behind.
        for (int i = 1; i < m_nSize; ++i)
            if (QAction* pEntry = frame.FindCommandAction(m_nFirstID + i))
                pMenu->removeAction(pEntry);
        // Looked up after the removal, so it is the first item that does not belong to the list;
        // it stays null when the anchor is last, and insertAction then appends.
        QAction* pBefore = nullptr;
        qsizetype nFirst = pMenu->actions().indexOf(pFirst);
        if (nFirst + 1 < pMenu->actions().size())
            pBefore = pMenu->actions()[nFirst + 1];
        for (int i = 1; i < GetCount(); ++i)
            pMenu->insertAction(pBefore, frame.GetCommandAction(m_nFirstID + i));
    }
    if (m_paths.isEmpty()) {
        pFirst->setText(MenuDisplayText(LoadString(Str::RecentFileEmpty)));
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        frame.GetCommandAction(m_nFirstID + i)
            ->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(MenuPath(m_paths[i])));
}
