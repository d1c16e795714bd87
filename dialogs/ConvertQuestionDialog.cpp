/*
 * Converts images to stocks on a worker thread, shows the result and lets the user take or refuse
 * it. Each of the three AskTo functions first converts once with default options, then hands that
 * list to the dialog together with a function that can convert again. Ticking the dither box runs
 * that function through Remake. The dialog keeps both lists, and GetStocks and the preview strip
 * read the one chosen by m_options. The caller's stocks, frames or options are replaced only after
 * Yes.
 */
#include "dialogs/ConvertQuestionDialog.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <array>
#include <optional>

#include "convert/AniFrameConversion.h"
#include "convert/ImageConversion.h"
#include "core/ani/AniCursor.h"
#include "core/ani/DocAniConversion.h"
#include "core/document/VornakDoc.h"
#include "dialogs/DialogStrings.h"
#include "document/StockDraw.h"
#include "framework/BackgroundWork.h"
#include "framework/DocumentUi.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/Text.h"

// The stocks side by side, on a background where black, white, transparent
// and inverted pixels all look different.
class CStockStrip : public QWidget {
public:
    // A 32-pixel stock drawn 2 pixels in leaves a 2-pixel gap on every side of its cell.
    static constexpr int s_nCell = 36;

    explicit CStockStrip(QWidget* pParent) : QWidget(pParent) {}
    // Keeps the pointer and not a copy, so the list must be non-null and outlive the strip's
    // painting. The strip's size follows from the count, so another list needs another call.
    void SetStocks(const CStockList* pStocks, int nWidth)
    {
        m_pStocks = pStocks;
        m_nColumns = std::max(1, nWidth / s_nCell);
        // Rounds up: a width of 240 gives 6 columns, and 7 stocks then need (7 + 5) / 6 = 2 rows.
        // An empty list gives 0, which the next line raises to one row.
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
            // Every entry is dereferenced, so no list shown may hold a null.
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

// What a conversion off the UI thread gives, or nothing when the user
// cancelled it.
template <typename T>
std::optional<T> ConvertOffUiThread(QWidget* pOwner,
                                    std::function<T(const std::atomic_bool& bCancelled)> convert)
{
    // The work's closure shares this slot, so it stays valid for as long as either side holds it.
    auto pResult = std::make_shared<std::optional<T>>();
    RegisterDialogStrings();
    const CProgressTexts texts{LoadString(Str::ConvertProgress),
                               LoadString(Str::ConvertProgressCancel)};
    if (!CBackgroundWork::Run(pOwner, texts,
                              [pResult, convert](const std::atomic_bool& bCancelled) {
                                  *pResult = convert(bCancelled);
                              }))
        return std::nullopt;
    return std::move(*pResult);
}

// Each file converted with the options, in the order of the paths; a file
// that does not convert gives no stock.
CStockList ConvertFiles(const QStringList& paths, const CConvertOptions& options,
                        const std::atomic_bool& bCancelled)
{
    CStockList made;
    for (const QString& strPath : paths) {
        // Leaves the list shorter than paths, so a caller may match entries to paths by index only
        // when the run was complete.
        if (bCancelled)
            break;
        CConvertResult result = ConvertStockFile(EncodePath(strPath), options);
        made.push_back(result ? std::move(result.m_value) : nullptr);
    }
    return made;
}

} // namespace

CConvertQuestionDialog::CConvertQuestionDialog(const QStringList& names, CStockList checked,
                                               CMakeConvertedStocks makeStocks, QWidget* pParent)
    : CDialog(&kQuestionTemplate, pParent), m_names(names), m_makeStocks(std::move(makeStocks))
{
    // The slot index is the dither flag itself. Slot 0 is already marked as made in m_abMade, so
    // Remake only ever converts for the dithered list.
    m_made[0] = std::move(checked);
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
    // With 7 names, the first 5 are listed and the text is given the remaining 2.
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
    // SetStocks fits the columns to the viewport's width, so extra stocks add rows and are reached
    // by scrolling down.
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
    ShowStocks();
    CDialog::OnInitDialog();
    return true;
}

// Works on a copy of the options and stores it only once the matching list exists, so GetOptions,
// GetStocks and the preview stay in step even after a cancel. The first completed tick of the box
// converts; later changes only switch between the two lists.
void CConvertQuestionDialog::Remake()
{
    CConvertOptions options = m_options;
    options.m_bDither = IsDlgButtonChecked(IDC_DITHER) != 0;
    if (!m_abMade[options.m_bDither]) {
        // The worker gets its own copies of the function and the options, and so does not reach
        // into the dialog.
        std::optional<CStockList> made = ConvertOffUiThread<CStockList>(
            this, [make = m_makeStocks, options](const std::atomic_bool& bCancelled) {
                return make(options, bCancelled);
            });
        // Cancelled: the check box goes back to what is shown.
        if (!made) {
            CheckDlgButton(IDC_DITHER, m_options.m_bDither ? 1 : 0);
            return;
        }
        // An empty list is kept as well and not tried again; AskToConvertStockFiles and
        // AskToConvertAniFrames then refuse it by its size, even on Yes.
        m_made[options.m_bDither] = std::move(*made);
        m_abMade[options.m_bDither] = true;
    }
    m_options = options;
    ShowStocks();
}

void CConvertQuestionDialog::ShowStocks()
{
    if (!m_pStrip)
        return;
    auto* pArea = qobject_cast<QScrollArea*>(GetDlgItem(IDC_PREVIEW));
    int nWidth = pArea ? pArea->viewport()->width() : CStockStrip::s_nCell;
    m_pStrip->SetStocks(&m_made[m_options.m_bDither], nWidth);
}

int CConvertQuestionDialog::Ask()
{
    int nResult = DoModal();
    return nResult == IDYES ? IDYES : IDNO;
}

// ---------------------------------------------------------------- callers

bool AskToConvertStockFiles(QWidget* pOwner, const QStringList& paths, CStockList& stocks,
                            QStringList* pUnconvertible, bool* pbCancelled)
{
    if (pbCancelled)
        *pbCancelled = false;
    // The check: every file converted once; its stocks are the first preview.
    std::optional<CStockList> checked =
        ConvertOffUiThread<CStockList>(pOwner, [paths](const std::atomic_bool& bCancelled) {
            return ConvertFiles(paths, {}, bCancelled);
        });
    if (!checked) {
        if (pbCancelled)
            *pbCancelled = true;
        return false;
    }
    QStringList convertible;
    CStockList shown;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (auto& pStock = (*checked)[static_cast<size_t>(i)]) {
            convertible << paths[i];
            // Moved out in path order, so shown[i] belongs to convertible[i] and holds no null.
            shown.push_back(std::move(pStock));
        } else if (pUnconvertible) {
            *pUnconvertible << paths[i];
        }
    }
    if (convertible.isEmpty())
        return false;
    CConvertQuestionDialog dialog(
        convertible, std::move(shown),
        [convertible](const CConvertOptions& options, const std::atomic_bool& bCancelled) {
            // Converts the files again from their paths, so a file changed or removed since the
            // check can fail here.
            CStockList made = ConvertFiles(convertible, options, bCancelled);
            // All or nothing: a file that no longer converts spoils the set.
            if (std::find(made.begin(), made.end(), nullptr) != made.end())
                made.clear();
            return made;
        },
        pOwner);
    // A list emptied above has size 0 and fails the count, so the caller's stocks stay as they
    // were despite a Yes.
    if (dialog.Ask() != IDYES || dialog.GetStocks().size() != size_t(convertible.size()))
        return false;
    stocks = dialog.TakeStocks();
    return true;
}

bool AskToConvertAniFrames(QWidget* pOwner, const QString& strName, CAniCursor& ani,
                           bool* pbCancelled)
{
    if (pbCancelled)
        *pbCancelled = false;
    // Shared, since makeStocks is copied into the worker's closure and into the dialog: all copies
    // read one constant set of frames.
    auto pFrames = std::make_shared<const CFramesToConvert>(FramesToConvert(ani));
    CMakeConvertedStocks makeStocks = [pFrames](const CConvertOptions& options,
                                                const std::atomic_bool&) {
        CFileResult<CConvertedStocks> made = ConvertFrames(*pFrames, options);
        return made ? std::move(made.m_value) : CStockList();
    };
    std::optional<CStockList> checked =
        ConvertOffUiThread<CStockList>(pOwner, [makeStocks](const std::atomic_bool& bCancelled) {
            return makeStocks({}, bCancelled);
        });
    if (!checked) {
        if (pbCancelled)
            *pbCancelled = true;
        return false;
    }
    if (checked->empty())
        return false;
    CConvertQuestionDialog dialog(QStringList{strName}, std::move(*checked), makeStocks, pOwner);
    if (dialog.Ask() != IDYES || dialog.GetStocks().size() != pFrames->m_anPositions.size())
        return false;
    // Stocks and positions go in as pairs, which is why their counts had to agree first.
    PutConvertedFrames(ani, pFrames->m_anPositions, dialog.TakeStocks());
    return true;
}

std::optional<CTimingRounding>
MakeDocumentFromPointerFrames(CVornakDoc& doc, const std::vector<CPointerFrame>& frames,
                              const CConvertOptions& options)
{
    return FillFromPointerFrames(doc, frames, [&options](const CArgbImage& image) {
        return std::move(ConvertArgbImage(image, options).m_value);
    });
}

bool AskToConvertPointerFrames(QWidget* pOwner, const QString& strName,
                               const std::vector<CPointerFrame>& frames, CConvertOptions& options)
{
    auto pFrames = std::make_shared<const std::vector<CPointerFrame>>(frames);
    CMakeConvertedStocks makeStocks = [pFrames](const CConvertOptions& with,
                                                const std::atomic_bool&) {
        CStockList made;
        // A scratch document for this run only; it keeps its own stocks, so the preview gets
        // clones. Equal images share one stock, so the list can be shorter than the frames.
        CVornakDoc doc;
        if (MakeDocumentFromPointerFrames(doc, *pFrames, with))
            for (int i = 0; i < doc.GetStockCount(); ++i)
                made.push_back(doc.GetStock(i)->Clone());
        return made;
    };
    std::optional<CStockList> checked =
        ConvertOffUiThread<CStockList>(pOwner, [makeStocks](const std::atomic_bool& bCancelled) {
            return makeStocks({}, bCancelled);
        });
    // Cancel and failure look alike to the caller: both give false with options unchanged.
    if (!checked || checked->empty())
        return false;
    CConvertQuestionDialog dialog(QStringList{strName}, std::move(*checked), makeStocks, pOwner);
    if (dialog.Ask() != IDYES)
        return false;
    // The previewed stocks are not handed over: the caller gets the options alone, with which
    // MakeDocumentFromPointerFrames can build the document.
    options = dialog.GetOptions();
    return true;
}
