#include "dialogs/ConvertQuestionDialog.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <array>

#include "convert/AniFrameConversion.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "dialogs/DialogStrings.h"
#include "document/StockDraw.h"
#include "framework/DocumentUi.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"

// The stocks side by side, on a background where black, white, transparent
// and inverted pixels all look different.
class CStockStrip : public QWidget {
public:
    static constexpr int s_nCell = 36;

    explicit CStockStrip(QWidget* pParent) : QWidget(pParent) {}
    void SetStocks(const CStockList* pStocks, int nWidth)
    {
        m_pStocks = pStocks;
        m_nColumns = std::max(1, nWidth / s_nCell);
        int nRows = (static_cast<int>(pStocks->size()) + m_nColumns - 1) / m_nColumns;
        setFixedSize(m_nColumns * s_nCell, std::max(1, nRows) * s_nCell);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 128, 128));
        if (!m_pStocks)
            return;
        for (size_t i = 0; i < m_pStocks->size(); ++i) {
            int nColumn = static_cast<int>(i) % m_nColumns;
            int nRow = static_cast<int>(i) / m_nColumns;
            DrawStock(*(*m_pStocks)[i], painter, nColumn * s_nCell + 2, nRow * s_nCell + 2);
        }
    }

private:
    const CStockList* m_pStocks = nullptr;
    int m_nColumns = 1;
};

namespace {

using K = EDialogControl;

constexpr CDialogItem kQuestionItems[] = {
    {CConvertQuestionDialog::IDC_QUESTION, K::Label, "", 7, 7, 246, 32},
    {CConvertQuestionDialog::IDC_PREVIEW, K::BlackFrame, "", 7, 42, 246, 64},
    {CConvertQuestionDialog::IDC_DITHER, K::CheckBox,
     "誤差拡散で中間調を表す(&D) (Floyd-Steinberg)", 7, 110, 246, 10},
    {IDYES, K::DefPushButton, "はい(&Y)", 150, 126, 50, 14},
    {IDNO, K::PushButton, "いいえ(&N)", 203, 126, 50, 14},
};

constexpr CDialogTemplate kQuestionTemplate{
    150, "Pomrelエディタ", 260, 147, "System", 11, EDialogStyle::Caption, kQuestionItems};

constexpr int kNamesShown = 5;

} // namespace

CConvertQuestionDialog::CConvertQuestionDialog(const QStringList& names,
                                               CMakeConvertedStocks makeStocks, QWidget* pParent)
    : CDialog(&kQuestionTemplate, pParent), m_names(names), m_makeStocks(std::move(makeStocks))
{
    setWindowTitle(AppTitle());
    MapCommand(IDYES, [this] { EndDialog(IDYES); });
    MapCommand(IDNO, [this] { EndDialog(IDNO); });
    MapCommand(IDC_DITHER, [this] { Remake(); });
}

CConvertQuestionDialog::~CConvertQuestionDialog() = default;

QString CConvertQuestionDialog::QuestionText(const QStringList& names)
{
    RegisterDialogStrings();
    QStringList shown;
    for (const QString& strName : names.mid(0, kNamesShown))
        shown << QFileInfo(strName).fileName();
    QString strNames = shown.join(LoadString(Str::ConvertNameSeparator));
    if (names.size() > kNamesShown)
        strNames += LoadString(Str::ConvertMoreNames).arg(names.size() - kNamesShown);
    return LoadString(Str::ConvertQuestion).arg(strNames);
}

QWidget* CConvertQuestionDialog::CreateControl(const CDialogItem& item)
{
    if (item.m_nId != IDC_PREVIEW)
        return CDialog::CreateControl(item);
    auto* pArea = new QScrollArea(this);
    pArea->setProperty("ctrlId", item.m_nId);
    pArea->setFrameShape(QFrame::Box);
    pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStrip = new CStockStrip(pArea);
    pArea->setWidget(m_pStrip);
    return pArea;
}

bool CConvertQuestionDialog::OnInitDialog()
{
    if (auto* pLabel = qobject_cast<QLabel*>(GetDlgItem(IDC_QUESTION)))
        pLabel->setWordWrap(true);
    SetDlgItemText(IDC_QUESTION, QuestionText(m_names));
    CheckDlgButton(IDC_DITHER, m_options.m_bDither ? 1 : 0);
    Remake();
    CDialog::OnInitDialog();
    return true;
}

void CConvertQuestionDialog::Remake()
{
    m_options.m_bDither = IsDlgButtonChecked(IDC_DITHER) != 0;
    m_stocks = m_makeStocks(m_options);
    if (m_pStrip) {
        auto* pArea = qobject_cast<QScrollArea*>(GetDlgItem(IDC_PREVIEW));
        int nWidth = pArea ? pArea->viewport()->width() : CStockStrip::s_nCell;
        m_pStrip->SetStocks(&m_stocks, nWidth);
    }
}

int CConvertQuestionDialog::Ask()
{
    int nResult = DoModal();
    return nResult == IDYES ? IDYES : IDNO;
}

// ---------------------------------------------------------------- callers

bool AskToConvertStockFiles(QWidget* pOwner, const QStringList& paths, CStockList& stocks,
                            QStringList* pUnconvertible)
{
    QStringList convertible;
    for (const QString& strPath : paths) {
        CConvertResult result = ConvertIconFile(EncodePath(strPath), {});
        if (result)
            convertible << strPath;
        else if (pUnconvertible)
            *pUnconvertible << strPath;
    }
    if (convertible.isEmpty())
        return false;
    CConvertQuestionDialog dialog(
        convertible,
        [convertible](const CConvertOptions& options) {
            CStockList made;
            for (const QString& strPath : convertible)
                if (CConvertResult result = ConvertIconFile(EncodePath(strPath), options))
                    made.push_back(std::move(result.m_value));
            return made;
        },
        pOwner);
    if (dialog.Ask() != IDYES || dialog.GetStocks().size() != size_t(convertible.size()))
        return false;
    stocks = dialog.TakeStocks();
    return true;
}

bool AskToConvertAniFrames(QWidget* pOwner, const QString& strName, CAniCursor& ani)
{
    auto makeStocks = [&ani](const CConvertOptions& options) {
        CStockList made;
        for (const auto& pFrame : ani.m_apFrames) {
            if (!pFrame || HasStockImage(*pFrame))
                continue;
            CConvertResult result = ConvertIconFileBytes(pFrame->m_abyContent.data(),
                                                         pFrame->m_abyContent.size(), options);
            if (!result)
                return CStockList();
            made.push_back(std::move(result.m_value));
        }
        return made;
    };
    if (makeStocks({}).empty())
        return false;
    CConvertQuestionDialog dialog(QStringList{strName}, makeStocks, pOwner);
    if (dialog.Ask() != IDYES)
        return false;
    return static_cast<bool>(ConvertAniFrames(ani, dialog.GetOptions()));
}
