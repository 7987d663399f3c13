#pragma once
// Prints HTML reports: a page is loaded into a document of its own, through
// the bounds a note's HTML gets, and print, preview and page setup wait for
// the page when it is still loading.
// After every command the system goes back to the blank page. Loading and
// its notices arrive as queued calls, as a browser's events would.

#include "ShellServices.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class QWidget;

class THtmlPrintSystem : public QObject, public IHtmlPrintSystem
{
    Q_OBJECT

public:
    using TDocumentCompleteListener = std::function<void(THtmlPrintSystem &)>;
    using TProgressListener = std::function<void(THtmlPrintSystem &, int progress, int progressMax)>;

    explicit THtmlPrintSystem(QWidget *owner);
    ~THtmlPrintSystem() override;

    // A local file's name or file: address, or "about:blank".
    void Load(const QString &address) override;
    void Print() override;
    void PrintPreview() override;
    void PageSetup() override;

    int AddDocumentCompleteListener(TDocumentCompleteListener listener);
    void RemoveDocumentCompleteListener(int token);
    int AddProgressListener(TProgressListener listener);
    void RemoveProgressListener(int token);

    const QTextDocument &Document() const { return *m_document; }
    bool IsLoaded() const { return m_loaded; }
    const QString &Address() const { return m_address; }

private:
    enum TCommand { cmdNone = 0, cmdPrint = 6, cmdPrintPreview = 7, cmdPageSetup = 8 };

    void Navigate(int generation);
    void DocumentComplete();
    void Execute(TCommand command);
    void RunOrWait(TCommand command);
    bool IsBlank() const;

    QWidget *m_owner;
    std::unique_ptr<QTextDocument> m_document;
    QString m_address;
    bool m_loaded = false;
    TCommand m_pending = cmdNone;
    int m_generation = 0;
    int m_nextToken = 1;
    std::vector<std::pair<int, TDocumentCompleteListener>> m_completeListeners;
    std::vector<std::pair<int, TProgressListener>> m_progressListeners;
};
