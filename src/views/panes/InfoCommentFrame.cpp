/*
 * Binds an editor to one column of a data source, either a plain memo or a rich-text editor. The
 * rich-text frames pass source and field name on to their editor. The memo frame wires a data link
 * itself: the link puts the column's value into the memo, typing marks the link as modified, and
 * the link fetches the text back when it writes, which losing the focus also sets off.
 */
#include "InfoCommentFrame.h"

#include "richtext/ycDBRichViewEdit.h"
#include "databound/ycDataSource.h"
#include "databound/ycFieldDataLink.h"
#include "ycOptions.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Writes the memo's pending text when it loses the focus, as every bound
// editor does.
class TFocusOutWriter : public QObject
{
public:
    TFocusOutWriter(QObject *parent, TFieldDataLink *link) : QObject(parent), m_link(link) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The write is tried before the memo handles the event; the base result lets the event go
        // on to the memo.
        if (event->type() == QEvent::FocusOut)
            m_link->TryUpdateRecord();
        return QObject::eventFilter(watched, event);
    }

private:
    TFieldDataLink *m_link;
};

} // namespace

// The link is built on the memo, so the memo must be created first; the order of the members in
// the class ensures it.
TInfoMemoCommentFrame::TInfoMemoCommentFrame(QWidget *parent)
    : TInfoCommentFrame(parent), m_mmComment(new QPlainTextEdit(this)), m_link(new TFieldDataLink(m_mmComment))
{
    setObjectName(QStringLiteral("TInfoMemoCommentFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mmComment->setObjectName(QStringLiteral("mmComment"));
    m_mmComment->setFrameShape(QFrame::StyledPanel);
    m_mmComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_mmComment);
    m_link->SetOnDataChange([this]() {
        // setPlainText resets the cursor and the undo history, so a text the memo already holds is
        // not set again.
        const QString text = m_link->Value().toString();
        if (m_mmComment->toPlainText() != text)
            m_mmComment->setPlainText(text);
    });
    // The link pulls the text from here when it needs the value to write.
    m_link->SetOnUpdateData([this]() { return QVariant(m_mmComment->toPlainText()); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { m_mmComment->setReadOnly(readOnly); });
    // textChanged also fires when the link itself fills the memo. Without the IsLoading check,
    // merely showing a record would mark it as modified.
    connect(m_mmComment, &QPlainTextEdit::textChanged, this, [this]() {
        if (!m_link->IsLoading())
            m_link->Modified();
    });
    // The frame is the filter's parent and deletes it.
    m_mmComment->installEventFilter(new TFocusOutWriter(this, m_link));
}

void TInfoMemoCommentFrame::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
}

void TInfoMemoCommentFrame::SetDataField(const QString &fieldName)
{
    m_link->SetFieldName(fieldName);
}

TInfoRichViewEditCommentFrame::TInfoRichViewEditCommentFrame(QWidget *parent)
    : TInfoCommentFrame(parent), m_edtComment(new TycDBRichViewEdit(this))
{
    setObjectName(QStringLiteral("TInfoRichViewEditCommentFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edtComment->setObjectName(QStringLiteral("edtComment"));
    m_edtComment->SetToolbarVisible(true);
    m_edtComment->SetAdvancedEdit(false);
    m_edtComment->SetReadOnly(false);
    // Read once here; a later change of the option does not reach an existing pane.
    m_edtComment->SetDefaultFont(TOptions::Instance().GetDefaultCommentFont());
    layout->addWidget(m_edtComment);
}

void TInfoRichViewEditCommentFrame::SetDataSource(TDataSource *source)
{
    m_edtComment->SetDataSource(source);
}

void TInfoRichViewEditCommentFrame::SetDataField(const QString &fieldName)
{
    m_edtComment->SetDataField(fieldName);
}

void TInfoRichViewEditCommentFrame::SetAdvancedEdit(bool advanced)
{
    m_edtComment->SetAdvancedEdit(advanced);
}

TInfoAdvancedRichViewEditCommentFrame::TInfoAdvancedRichViewEditCommentFrame(QWidget *parent)
    : TInfoRichViewEditCommentFrame(parent)
{
    setObjectName(QStringLiteral("TInfoAdvancedRichViewEditCommentFrame"));
    // The base constructor has already switched advanced editing off, so this has to run after it.
    SetAdvancedEdit(true);
}
