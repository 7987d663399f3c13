#include "ycHtmlPrintSystem.h"

#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycMsgBox.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichViewPrinter.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

const QString BlankAddress = QStringLiteral("about:blank");

// A report page shows its own text and nothing else: no picture or style
// sheet it names is read from disk or the network.
class TReportDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

QString LocalFileOf(const QString &address)
{
    const QUrl url(address);
    return url.isLocalFile() ? url.toLocalFile() : address;
}

// A report is HTML from the user's template: it gets the bounds a note
// gets before Qt reads it, and its formats are bounded before any layout.
void SetBoundedHtml(QTextDocument &document, const QString &html)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    document.setHtml(TycRichHtmlTree::Bound(html));
    TycRichHtmlBounds::BoundFormats(document);
    edit.endEditBlock();
}

// Copies of the listener lists are walked, so a listener may remove itself.
template <typename TList, typename... Args>
void CallAll(const TList &listeners, Args &&...args)
{
    const TList copy = listeners;
    for (const auto &entry : copy)
        entry.second(args...);
}

} // namespace

THtmlPrintSystem::THtmlPrintSystem(QWidget *owner)
    : QObject(owner), m_owner(owner), m_document(std::make_unique<TReportDocument>())
{
    YC_ASSERT(m_owner != nullptr);
}

THtmlPrintSystem::~THtmlPrintSystem() = default;

bool THtmlPrintSystem::IsBlank() const
{
    return m_address.compare(BlankAddress, Qt::CaseInsensitive) == 0;
}

void THtmlPrintSystem::Load(const QString &address)
{
    m_address = address;
    m_loaded = false;
    m_pending = cmdNone;
    const int generation = ++m_generation;
    QTimer::singleShot(0, this, [this, generation] { Navigate(generation); });
}

// A later Load overtakes an earlier one still waiting: only the last counts.
void THtmlPrintSystem::Navigate(int generation)
{
    if (generation != m_generation)
        return;
    CallAll(m_progressListeners, *this, 0, 100);
    if (IsBlank()) {
        m_document->clear();
    } else {
        try {
            SetBoundedHtml(*m_document, TFileUtils::ReadTextFile(LocalFileOf(m_address)));
        } catch (const Exception &error) {
            // A queued call has no caller to raise to: the page stays
            // unloaded, nothing pending runs, and the user is told.
            m_document->clear();
            m_pending = cmdNone;
            TMsgBoxUtils::ShowWarning(error.Message());
            return;
        }
    }
    CallAll(m_progressListeners, *this, 100, 100);
    DocumentComplete();
}

void THtmlPrintSystem::DocumentComplete()
{
    m_loaded = true;
    if (!IsBlank())
        CallAll(m_completeListeners, *this);
    if (m_pending == cmdNone)
        return;
    const TCommand command = m_pending;
    m_pending = cmdNone;
    Execute(command);
    Load(BlankAddress);
}

void THtmlPrintSystem::Execute(TCommand command)
{
    switch (command) {
    case cmdPrint:
        TycRichViewPrinter::Print(*m_document, m_owner);
        break;
    case cmdPrintPreview:
        TycRichViewPrinter::PrintPreview(*m_document, m_owner);
        break;
    case cmdPageSetup:
        TycRichViewPrinter::PageSetup(m_owner);
        break;
    case cmdNone:
        break;
    }
}

void THtmlPrintSystem::RunOrWait(TCommand command)
{
    if (!m_loaded) {
        m_pending = command;
        return;
    }
    Execute(command);
    Load(BlankAddress);
}

void THtmlPrintSystem::Print()
{
    RunOrWait(cmdPrint);
}

void THtmlPrintSystem::PrintPreview()
{
    RunOrWait(cmdPrintPreview);
}

// The blank page always loads later than this call returns, so the dialog
// waits for it and the system ends on the blank page.
void THtmlPrintSystem::PageSetup()
{
    Load(BlankAddress);
    m_pending = cmdPageSetup;
}

int THtmlPrintSystem::AddDocumentCompleteListener(TDocumentCompleteListener listener)
{
    m_completeListeners.emplace_back(m_nextToken, std::move(listener));
    return m_nextToken++;
}

void THtmlPrintSystem::RemoveDocumentCompleteListener(int token)
{
    std::erase_if(m_completeListeners, [token](const auto &entry) { return entry.first == token; });
}

int THtmlPrintSystem::AddProgressListener(TProgressListener listener)
{
    m_progressListeners.emplace_back(m_nextToken, std::move(listener));
    return m_nextToken++;
}

void THtmlPrintSystem::RemoveProgressListener(int token)
{
    std::erase_if(m_progressListeners, [token](const auto &entry) { return entry.first == token; });
}
