/*
 * Ties widgets to help topics through a dynamic property and shows the topics in a browser window.
 * A context set on a widget also answers for its descendants, because the lookup climbs the
 * parents. The number it finds is what ShowTopic takes, and links clicked inside a topic come back
 * to ShowTopic through the browser's anchor signal.
 */
#include "framework/Help.h"

#include <QAction>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/FrameworkIds.h"
#include "framework/Resources.h"

namespace {

const char* const kHelpContextProperty = "helpContext";

} // namespace

void SetHelpContext(QWidget* pWidget, int nContext)
{
    if (pWidget)
        pWidget->setProperty(kHelpContextProperty, nContext);
}

int HelpContextOf(const QWidget* pWidget)
{
    for (const QWidget* p = pWidget; p; p = p->parentWidget()) {
        QVariant context = p->property(kHelpContextProperty);
        // An unset property reads as an invalid variant, so a context of 0 still counts as set and
        // ends the climb.
        if (context.isValid())
            return context.toInt();
    }
    return HelpCtx::Index;
}

CHelpWindow::CHelpWindow(QWidget* pParent)
    : QWidget(pParent, Qt::Window), m_pBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(LoadString(Str::HelpWindowTitle));
    m_pBrowser->setOpenLinks(false);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // "topic:2" splits into scheme "topic" and path "2"; a path that is no number converts to
        // 0, the index. Other schemes do nothing.
        if (url.scheme() == QLatin1String("topic"))
            ShowTopic(url.path().toInt());
    });
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    // Escape closes the help as it closes a dialog.
    auto* pClose = new QAction(this);
    pClose->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(pClose);
    connect(pClose, &QAction::triggered, this, &QWidget::close);
    resize(420, 360);
}

CHelpWindow::~CHelpWindow() = default;

void CHelpWindow::ShowTopic(int nContext)
{
    m_nTopic = nContext;
    const CHelpTopic* pTopic = CResources::HelpTopic(nContext);
    QString strTitle = pTopic ? pTopic->m_strTitle : LoadString(Str::HelpWindowTitle);
    QString strBody = pTopic ? pTopic->m_strHtml : LoadString(Str::HelpNoTopic);
    QString strIndexLink;
    if (nContext != HelpCtx::Index) {
        const CHelpTopic* pIndex = CResources::HelpTopic(HelpCtx::Index);
        strIndexLink = QStringLiteral("<p><a href=\"topic:%1\">%2</a></p>")
                           .arg(HelpCtx::Index)
                           .arg(pIndex ? pIndex->m_strTitle.toHtmlEscaped() : QString());
    }
    // The title is plain text and gets escaped, while the body is inserted as HTML. Passing all
    // three to one arg call keeps a "%1" inside them from being replaced.
    m_pBrowser->setHtml(
        QStringLiteral("<h3>%1</h3>%2%3").arg(strTitle.toHtmlEscaped(), strBody, strIndexLink));
}

QString CHelpWindow::GetTopicHtml() const
{
    return m_pBrowser->toHtml();
}
