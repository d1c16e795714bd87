#pragma once

// What an update handler said about a command, shown on its action: the
// enabled state, a check mark or a radio dot (a pressed look on a tool
// button), the text.

class CCmdUI;
class QAction;

void ApplyCommandState(QAction& action, const CCmdUI& ui);
