#pragma once

// The question asked when cursor or icon images, pictures or X cursor files
// have no 32 x 32 monochrome image: convert them and take them in? It
// shows the stocks the conversion gives before they are taken, and remakes
// them when the user turns Floyd-Steinberg dithering on or off. No keeps
// the refusal.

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
// Makes the stocks a conversion gives with these options.
using CMakeConvertedStocks = std::function<CStockList(const CConvertOptions&)>;

class CConvertQuestionDialog : public CDialog {
    Q_OBJECT
public:
    enum : int { IDC_QUESTION = 1101, IDC_PREVIEW = 1102, IDC_DITHER = 1103 };

    // strNames: the files (or the one animated cursor) concerned.
    CConvertQuestionDialog(const QStringList& names, CMakeConvertedStocks makeStocks,
                           QWidget* pParent = nullptr);
    ~CConvertQuestionDialog() override;

    // IDYES or IDNO (Escape and the close box answer No).
    int Ask();
    const CConvertOptions& GetOptions() const { return m_options; }
    const CStockList& GetStocks() const { return m_stocks; }
    CStockList TakeStocks() { return std::move(m_stocks); }

    static QString QuestionText(const QStringList& names);

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const CDialogItem& item) override;

private:
    void Remake();

    QStringList m_names;
    CMakeConvertedStocks m_makeStocks;
    CConvertOptions m_options;
    CStockList m_stocks;
    CStockStrip* m_pStrip = nullptr;
};

// For files that the stock readers refused: converts those that can be,
// asks, and on Yes gives their stocks in the order of the paths. The paths
// that cannot be converted at all go to pUnconvertible and are not asked
// about; with none convertible nothing is asked and the result is false.
bool AskToConvertStockFiles(QWidget* pOwner, const QStringList& paths, CStockList& stocks,
                            QStringList* pUnconvertible = nullptr);

// For an animated cursor whose import refuses some frames: asks with the
// stocks of the frames to be converted, and on Yes converts them in the
// model (with the options chosen), so that the import can go on. False on
// No, or when a frame cannot be converted at all (nothing is asked then).
bool AskToConvertAniFrames(QWidget* pOwner, const QString& strName, CAniCursor& ani);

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
