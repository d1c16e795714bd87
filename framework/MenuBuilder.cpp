/*
 * Walks menu tables recursively, either building QMenu trees or visiting their commands. The
 * caller's function supplies the QAction for each id and must not return null where its result is
 * used here.
 */
#include "framework/MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace {

// Goes depth first in table order; popups are entered but not themselves passed to fn.
void ForEachIn(const std::vector<CMenuItem>& items, const std::function<void(const CMenuItem&)>& fn)
{
    for (const CMenuItem& item : items) {
        if (item.IsPopup())
            ForEachIn(item.m_items, fn);
        else if (!item.IsSeparator())
            fn(item);
    }
}

} // namespace

QMenu* BuildPopup(const CMenuItem& popup, QWidget* pParent, const CActionForId& actionFor)
{
    auto* pMenu = new QMenu(MenuDisplayText(popup.m_strText), pParent);
    for (const CMenuItem& item : popup.m_items) {
        if (item.IsSeparator())
            pMenu->addSeparator();
        else if (item.IsPopup())
            pMenu->addMenu(BuildPopup(item, pMenu, actionFor));
        else
            pMenu->addAction(actionFor(item.m_nID));
    }
    return pMenu;
}

void ApplyMenuTexts(const CMenuTable& table, const CActionForId& actionFor)
{
    ForEachMenuCommand(table, [&](const CMenuItem& item) {
        // If an id occurs twice, the later item's texts stay.
        QAction* pAction = actionFor(item.m_nID);
        pAction->setText(MenuDisplayText(item.m_strText));
        pAction->setToolTip(MenuPlainText(item.m_strText));
    });
}

void ForEachMenuCommand(const CMenuTable& table, const std::function<void(const CMenuItem&)>& fn)
{
    ForEachIn(table, fn);
}
