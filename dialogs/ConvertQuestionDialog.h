#pragma once

// The question asked when cursor or icon images, pictures or X cursor files
// have no 32 x 32 monochrome image: convert them and take them in? It
// shows the stocks the conversion gives before they are taken, and remakes
// them when the user turns Floyd-Steinberg dithering on or off. No keeps
// the refusal. Conversions run off the UI thread (the windows keep
// painting, previews keep playing), with a progress dialog past half a
// second whose Cancel gives them up.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include "convert/StockConversion.h"
#include "core/document/PointerFrames.h"
#include "framework/Dialog.h"

class CAniCursor;
class CVornakDoc;
class CStockStrip;

using CStockList = std::vector<std::unique_ptr<CStock>>;
// Makes the stocks a conversion gives with these options, on a worker
// thread: it owns what it converts, and may stop early once cancelled.
using CMakeConvertedStocks =
    std::function<CStockList(const CConvertOptions&, const std::atomic_bool& bCancelled)>;

class CConvertQuestionDialog : public CDialog {
    Q_OBJECT
public:
    enum : int { IDC_QUESTION = 1101, IDC_PREVIEW = 1102, IDC_DITHER = 1103 };

    // strNames: the files (or the one animated cursor) concerned; checked:
    // what the conversion gave without dithering, shown first.
    CConvertQuestionDialog(const QStringList& names, CStockList checked,
                           CMakeConvertedStocks makeStocks, QWidget* pParent = nullptr);
    ~CConvertQuestionDialog() override;

    // IDYES or IDNO (Escape and the close box answer No).
    int Ask();
    const CConvertOptions& GetOptions() const { return m_options; }
    const CStockList& GetStocks() const { return m_made[m_options.m_bDither]; }
    CStockList TakeStocks() { return std::move(m_made[m_options.m_bDither]); }

    static QString QuestionText(const QStringList& names);

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const CDialogItem& item) override;

private:
    // Shows the stocks of the options the check box asks for, made once.
    void Remake();
    void ShowStocks();

    QStringList m_names;
    CMakeConvertedStocks m_makeStocks;
    CConvertOptions m_options;
    std::array<CStockList, 2> m_made; // without and with dithering
    std::array<bool, 2> m_abMade{true, false};
    CStockStrip* m_pStrip = nullptr;
};

// For files that the stock readers refused: converts those that can be,
// asks, and on Yes gives their stocks in the order of the paths. The paths
// that cannot be converted at all go to pUnconvertible and are not asked
// about; with none convertible nothing is asked and the result is false.
// A conversion cancelled by the user also gives false, with *pbCancelled
// set: nothing is to be said then.
bool AskToConvertStockFiles(QWidget* pOwner, const QStringList& paths, CStockList& stocks,
                            QStringList* pUnconvertible = nullptr, bool* pbCancelled = nullptr);

// For an animated cursor whose import refuses some frames: asks with the
// stocks of the frames to be converted, and on Yes puts them in the model
// (as made with the options chosen), so that the import can go on. False
// on No, when a frame cannot be converted at all (nothing is asked then),
// and when the user cancelled the conversion (*pbCancelled set).
bool AskToConvertAniFrames(QWidget* pOwner, const QString& strName, CAniCursor& ani,
                           bool* pbCancelled = nullptr);

// For the images of an X cursor file, which always go through the
// conversion: asks with the stocks they give, and on Yes gives the options
// chosen. False on No, or when no stock can be made (nothing is asked then).
bool AskToConvertPointerFrames(QWidget* pOwner, const QString& strName,
                               const std::vector<CPointerFrame>& frames, CConvertOptions& options);

// The document of such images with those options: one stock per different
// image, one step per image. Nothing when a stock cannot be made.
std::optional<CTimingRounding>
MakeDocumentFromPointerFrames(CVornakDoc& doc, const std::vector<CPointerFrame>& frames,
                              const CConvertOptions& options);
