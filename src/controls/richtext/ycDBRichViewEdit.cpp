/*
 * Binds the rich-text frame to one field of a data source. The link's callbacks load the value
 * into the frame, ask for the value to store and report the column's read-only state. Edits go the
 * other way: the document signals a change, ContentsChanged filters it and marks the link
 * modified, and leaving the editor asks the link to update the record. m_loading separates a load
 * from an edit, and a locked frame passes the stored value back untouched.
 */
#include "ycDBRichViewEdit.h"

#include "ycDBRichViewEditFrame.h"
#include "ycRichTextDocument.h"
#include "ycRichViewEdit.h"

#include <QToolBar>
#include <QVBoxLayout>

TycDBRichViewEdit::TycDBRichViewEdit(QWidget *parent)
    : QWidget(parent)
    , m_frame(new TycDBRichViewEditFrame(this))
    , m_link(new TFieldDataLink(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    setFocusProxy(m_frame->Editor());
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return PendingValue(); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) {
        m_linkReadOnly = readOnly;
        ApplyReadOnly();
    });
    connect(m_frame->Document(), &QTextDocument::contentsChanged, this, &TycDBRichViewEdit::ContentsChanged);
    // Leaving the editor without a change must not touch the record, so the link is asked first
    // whether it was modified.
    connect(m_frame->Editor(), &TycRichViewEdit::Exited, this, [this] {
        if (m_link->IsModified())
            m_link->TryUpdateRecord();
    });
}

// The children are torn down after this body: a focus-out or a document
// change they send meanwhile must not reach the half-destroyed panel.
TycDBRichViewEdit::~TycDBRichViewEdit()
{
    disconnect(m_frame->Editor(), nullptr, this, nullptr);
    disconnect(m_frame->Document(), nullptr, this, nullptr);
}

TycRichViewEdit *TycDBRichViewEdit::Editor() const
{
    return m_frame->Editor();
}

TDataSource *TycDBRichViewEdit::DataSource() const
{
    return m_link->DataSource();
}

void TycDBRichViewEdit::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
}

QObject *TycDBRichViewEdit::DataSourceObject() const
{
    return m_link->DataSource();
}

void TycDBRichViewEdit::SetDataSourceObject(QObject *source)
{
    // An object that is not a TDataSource casts to null and reaches the link as null.
    m_link->SetDataSource(qobject_cast<TDataSource *>(source));
}

QString TycDBRichViewEdit::DataField() const
{
    return m_link->FieldName();
}

void TycDBRichViewEdit::SetDataField(const QString &field)
{
    m_link->SetFieldName(field);
}

void TycDBRichViewEdit::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
    ApplyReadOnly();
}

void TycDBRichViewEdit::ApplyReadOnly()
{
    // The control's own flag and the link's are kept apart so that neither overwrites the other.
    // With m_readOnly false and m_linkReadOnly true, the frame is read-only while the link is
    // active and editable once it is not.
    m_frame->SetReadOnly(m_readOnly || (m_link->Active() && m_linkReadOnly));
}

bool TycDBRichViewEdit::AdvancedEdit() const
{
    // isHidden tells whether the bar itself was hidden, so the answer is right even while the
    // panel is not on screen.
    return !m_frame->findChild<QToolBar *>(QStringLiteral("tbAdvance"))->isHidden();
}

void TycDBRichViewEdit::SetAdvancedEdit(bool advanced)
{
    m_frame->findChild<QToolBar *>(QStringLiteral("tbAdvance"))->setVisible(advanced);
}

bool TycDBRichViewEdit::ToolbarVisible() const
{
    return !m_frame->findChild<QWidget *>(QStringLiteral("dckMain"))->isHidden();
}

void TycDBRichViewEdit::SetToolbarVisible(bool visible)
{
    m_frame->findChild<QWidget *>(QStringLiteral("dckMain"))->setVisible(visible);
}

void TycDBRichViewEdit::SetDefaultFont(const QFont &font, const QColor &color)
{
    m_frame->SetDefaultFont(font, color.isValid() ? color : palette().color(QPalette::Text));
}

void TycDBRichViewEdit::SetDefaultFontAttributes(const QString &name, const QColor &color, int size)
{
    QFont font(name);
    font.setPointSize(size);
    m_frame->SetDefaultFont(font, color);
}

void TycDBRichViewEdit::PageSetup()
{
    if (m_frame->Action(QStringLiteral("rvActionPageSetup"))->isEnabled())
        m_frame->PageSetup();
}

void TycDBRichViewEdit::Print()
{
    if (m_frame->Action(QStringLiteral("rvActionPrint"))->isEnabled())
        m_frame->Print();
}

void TycDBRichViewEdit::PrintPreview()
{
    if (m_frame->Action(QStringLiteral("rvActionPrintPreview"))->isEnabled())
        m_frame->PrintPreview();
}

void TycDBRichViewEdit::LoadFromField()
{
    // Filling the document emits contentsChanged; the flag stops ContentsChanged from taking that
    // for typing.
    m_loading = true;
    m_frame->LoadBlob(m_link->Value().toByteArray());
    m_loading = false;
    ApplyReadOnly();
}

QVariant TycDBRichViewEdit::PendingValue() const
{
    // SaveBlob throws for a locked text, so the field's own value is returned instead.
    return m_frame->Locked() ? m_link->Value() : QVariant(m_frame->SaveBlob());
}

void TycDBRichViewEdit::ContentsChanged()
{
    if (m_loading || m_frame->Locked() || !m_link->Active())
        return;
    // A change signal alone does not count: the document must also be flagged modified or have an
    // undo step.
    if (m_frame->Document()->isModified() || m_frame->Document()->isUndoAvailable())
        m_link->Modified();
}
