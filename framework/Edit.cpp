#include "framework/Edit.h"

#include <QValidator>

#include <algorithm>

#include "framework/Text.h"

namespace {

// The length in QChars of the longest prefix of strText that fits into
// nBytes, never splitting a character.
qsizetype FittingPrefix(const QString& strText, int nBytes)
{
    qsizetype nChars = 0;
    int nUsed = 0;
    while (nChars < strText.size()) {
        const qsizetype nLen = strText.at(nChars).isHighSurrogate() ? 2 : 1;
        const int nCharBytes = Cp932Length(strText.mid(nChars, nLen));
        if (nUsed + nCharBytes > nBytes)
            break;
        nUsed += nCharBytes;
        nChars += nLen;
    }
    return nChars;
}

} // namespace

// Sees each change as the text before it, a removed run and an inserted run
// that ends at the cursor; the inserted run is cut to what still fits.
class CByteLimitValidator : public QValidator {
public:
    explicit CByteLimitValidator(QObject* pParent) : QValidator(pParent) {}

    int m_nLimit = 0;
    bool m_bProgramText = false;
    QString m_strBefore;

    State validate(QString& strInput, int& nPos) const override
    {
        if (m_bProgramText || m_nLimit <= 0 || Cp932Length(strInput) <= m_nLimit)
            return Acceptable;
        if (Cp932Length(strInput) <= Cp932Length(m_strBefore))
            return Acceptable; // shortening text that was set longer
        return Cut(strInput, nPos);
    }

private:
    State Cut(QString& strInput, int& nPos) const
    {
        const qsizetype nSuffix = strInput.size() - nPos;
        qsizetype nPrefix = 0;
        const qsizetype nMaxPrefix = std::min<qsizetype>(nPos, m_strBefore.size() - nSuffix);
        while (nPrefix < nMaxPrefix && strInput.at(nPrefix) == m_strBefore.at(nPrefix))
            ++nPrefix;
        const QString strKept = m_strBefore.left(nPrefix) + strInput.right(nSuffix);
        const QString strInserted = strInput.mid(nPrefix, nPos - nPrefix);
        const int nRoom = std::max(0, m_nLimit - Cp932Length(strKept));
        const qsizetype nFit = FittingPrefix(strInserted, nRoom);
        if (nFit == 0 && strKept == m_strBefore)
            return Invalid; // nothing fits: the key is refused
        strInput = m_strBefore.left(nPrefix) + strInserted.left(nFit) + strInput.right(nSuffix);
        nPos = static_cast<int>(nPrefix + nFit);
        return Acceptable;
    }
};

CEdit::CEdit(QWidget* pParent) : QLineEdit(pParent), m_pLimit(new CByteLimitValidator(this))
{
    setValidator(m_pLimit);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& strText) { m_pLimit->m_strBefore = strText; });
}

void CEdit::SetLimitText(int nBytes)
{
    m_pLimit->m_nLimit = nBytes;
}

void CEdit::SetWindowText(const QString& strText)
{
    m_pLimit->m_bProgramText = true;
    setText(strText);
    m_pLimit->m_bProgramText = false;
}
