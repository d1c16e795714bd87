#include "framework/CommandAction.h"

#include <QAction>
#include <QActionGroup>

#include "framework/CmdTarget.h"

void ApplyCommandState(QAction& action, const CCmdUI& ui)
{
    action.setEnabled(ui.IsEnabled());
    if (ui.IsCheckChanged()) {
        action.setCheckable(true);
        // Menus draw a dot for an action of an exclusive group. Each action has
        // a group of its own, so that the handlers alone decide what is marked.
        if (ui.IsRadio() && !action.actionGroup()) {
            auto* pGroup = new QActionGroup(&action);
            pGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            pGroup->addAction(&action);
        }
        action.setChecked(ui.GetCheck() != 0);
    } else if (action.isCheckable()) {
        action.setChecked(false);
    }
    if (ui.IsTextChanged())
        action.setText(ui.GetText());
}
