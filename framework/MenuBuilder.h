#pragma once

// Builds menus from the resource tables.

#include <functional>

#include "framework/Resources.h"

class QAction;
class QMenu;
class QWidget;

using CActionForId = std::function<QAction*(int nID)>;

// The popup and everything below it; items use the action of their id.
QMenu* BuildPopup(const CMenuItem& popup, QWidget* pParent, const CActionForId& actionFor);
// Gives the actions of the table's items the texts the table holds.
void ApplyMenuTexts(const CMenuTable& table, const CActionForId& actionFor);
// Calls fn for every command item of the table.
void ForEachMenuCommand(const CMenuTable& table, const std::function<void(const CMenuItem&)>& fn);
