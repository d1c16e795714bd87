#pragma once

// The program's own help: topics by help context, shown in a help window.
// A window answers a help context for itself and its children; commands
// use their ids as contexts.

#include <QWidget>

class QTextBrowser;

void SetHelpContext(QWidget* pWidget, int nContext);
// The context of the widget or its nearest ancestor that has one; the
// index when none has.
int HelpContextOf(const QWidget* pWidget);

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* pParent = nullptr);
    ~CHelpWindow() override;

    // Shows the topic; a context without a topic shows a short note and the index link.
    void ShowTopic(int nContext);
    int GetTopic() const { return m_nTopic; }
    QString GetTopicHtml() const;

private:
    QTextBrowser* m_pBrowser;
    int m_nTopic = -1;
};
