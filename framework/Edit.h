#pragma once

// A single-line edit field whose length limit counts CP932 bytes, as the
// texts it edits are stored: a double-byte character counts two. The limit
// stops typing, pasting and input-method commits; text the program sets is
// shown whole even when it is longer.

#include <QLineEdit>

class CByteLimitValidator;

class CEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CEdit(QWidget* pParent = nullptr);

    // 0: no limit of our own.
    void SetLimitText(int nBytes);

    // Sets the text as the program's, past the limit if need be.
    void SetWindowText(const QString& strText);

private:
    CByteLimitValidator* m_pLimit;
};
