#pragma once

// Typing and clicking in dialogs the way a user does.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "framework/Dialog.h"

// Keys with any text, Japanese included (QTest::keyClicks sends Latin-1
// only).
inline void TypeText(QWidget* pWidget, const QString& strText)
{
    for (const QChar ch : strText)
        QTest::sendKeyEvent(QTest::Click, pWidget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// What an input method hands over when a conversion is confirmed.
inline void CommitText(QWidget* pWidget, const QString& strText)
{
    QInputMethodEvent event;
    event.setCommitString(strText);
    QApplication::sendEvent(pWidget, &event);
}

inline void PasteText(QWidget* pWidget, const QString& strText)
{
    QApplication::clipboard()->setText(strText);
    QTest::keyClick(pWidget, Qt::Key_V, Qt::ControlModifier);
}

// Selects the field's text and types over it.
inline void ReplaceText(QWidget* pWidget, const QString& strText)
{
    QTest::keyClick(pWidget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pWidget, Qt::Key_Delete);
    TypeText(pWidget, strText);
}

inline QLineEdit* Field(CDialog& dialog, int nId)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(nId));
}

inline void Click(CDialog& dialog, int nId)
{
    QAbstractButton* pButton = dialog.GetButton(nId);
    QTEST_ASSERT(pButton);
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// True when the field has the focus with its whole text selected.
inline bool FocusedAndSelected(CDialog& dialog, int nId)
{
    QLineEdit* pEdit = Field(dialog, nId);
    if (!pEdit || dialog.focusWidget() != pEdit)
        return false;
    return pEdit->text().isEmpty() || pEdit->selectedText() == pEdit->text();
}
