/*
 * Lets the user pick the default font, text colour and back colour of desktop notes and shows the
 * result at once on two labels. The font and its colour live in m_font and m_fontColor as a
 * working copy, while the back colour lives in the colour edit itself. Each change ends in
 * ShowFont, which repaints both labels from these three values. TOptions is read by LoadOptions
 * and written only by SaveOptions.
 */
#include "StickyNoteOptionsFrame.h"

#include "StickyNote.h"
#include "ycDialogs.h"
#include "ycFontUtils.h"
#include "ycOptions.h"
#include "widgets/ycPackControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TStickyNoteOptionsFrame::TStickyNoteOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
{
    setObjectName(QStringLiteral("StickyNoteOptionsFrame"));
    // The layout is installed on this frame, and the controls have the frame as parent, so Qt
    // deletes them with it.
    auto *layout = new QGridLayout(this);
    auto *lblDefaultBackColor = new QLabel(tr("Default back color:"), this);
    edtDefaultBackColor = new TycColorEdit(this);
    edtDefaultBackColor->setObjectName(QStringLiteral("edtDefaultBackColor"));
    lblDefaultBackColor->setBuddy(edtDefaultBackColor);
    btnDefaultFont = new QPushButton(tr("Default Font..."), this);
    btnDefaultFont->setObjectName(QStringLiteral("btnDefaultFont"));
    lblDefaultFont = new QLabel(this);
    lblDefaultFont->setObjectName(QStringLiteral("lblDefaultFont"));
    // A label does not fill its own background by default; without this the back colour set in
    // ShowFont would not show.
    lblDefaultFont->setAutoFillBackground(true);
    lblDefaultFont->setFrameShape(QFrame::StyledPanel);
    auto *lblPreviewCaption = new QLabel(tr("Preview:"), this);
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setAutoFillBackground(true);
    lblPreview->setFrameShape(QFrame::StyledPanel);
    lblPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPreview->setMinimumHeight(80);
    lblPreview->setText(tr("Desktop Note") + QLatin1Char('\n') + tr("Desktop Note"));

    layout->addWidget(lblDefaultBackColor, 0, 0);
    layout->addWidget(edtDefaultBackColor, 0, 1, Qt::AlignLeft);
    layout->addWidget(btnDefaultFont, 1, 0);
    layout->addWidget(lblDefaultFont, 1, 1);
    layout->addWidget(lblPreviewCaption, 2, 0, Qt::AlignTop);
    layout->addWidget(lblPreview, 2, 1);
    layout->setColumnStretch(1, 1);
    // The empty row 3 takes the spare height, which keeps the controls together at the top.
    layout->setRowStretch(3, 1);

    connect(edtDefaultBackColor, &TycColorEdit::SelectedColorChanged, this,
            &TStickyNoteOptionsFrame::edtDefaultBackColorChange);
    connect(btnDefaultFont, &QPushButton::clicked, this, &TStickyNoteOptionsFrame::btnDefaultFontClick);
}

QString TStickyNoteOptionsFrame::GetTitle() const
{
    return TStickyNote::StaticInfoClass().GetInfoTypeName();
}

void TStickyNoteOptionsFrame::LoadOptions()
{
    const TOptions &options = TOptions::Instance();
    // Black is put in first, so the colour is defined even if the call below does not write one.
    m_fontColor = Qt::black;
    m_font = options.GetDefaultStickyNoteFont(&m_fontColor);
    // The font is already loaded at this point, so a colour change signal that leads to ShowFont
    // draws the right font. ShowFont is still called outright, so the labels do not depend on that
    // signal.
    edtDefaultBackColor->SetSelectedColor(options.GetDefaultStickyNoteBackColor());
    ShowFont();
}

QFont TStickyNoteOptionsFrame::WorkingFont(QColor *color) const
{
    // The pointer is optional; a caller that wants only the font passes null.
    if (color)
        *color = m_fontColor;
    return m_font;
}

void TStickyNoteOptionsFrame::SetWorkingFont(const QFont &font, const QColor &color)
{
    m_font = font;
    m_fontColor = color;
    ShowFont();
}

void TStickyNoteOptionsFrame::ShowFont()
{
    lblDefaultFont->setText(TFontUtils::FontToDisplayText(m_font));
    for (QLabel *label : {lblDefaultFont, lblPreview}) {
        label->setFont(m_font);
        // This is a copy of the label's palette, so the new colours take effect only through
        // setPalette. Starting from the label's own palette keeps its other colours.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, edtDefaultBackColor->SelectedColor());
        palette.setColor(QPalette::WindowText, m_fontColor);
        label->setPalette(palette);
    }
}

void TStickyNoteOptionsFrame::edtDefaultBackColorChange()
{
    ShowFont();
}

void TStickyNoteOptionsFrame::btnDefaultFontClick()
{
    // The dialog works on copies, so cancelling leaves the working font alone. Accepting changes
    // only the page; the options wait for SaveOptions.
    QFont font = m_font;
    QColor color = m_fontColor;
    if (TycFontDialog::Choose(this, font, color))
        SetWorkingFont(font, color);
}

TOptionsChangeKinds TStickyNoteOptionsFrame::SaveOptions()
{
    TOptions &options = TOptions::Instance();
    bool stored = false;
    QColor storedColor(Qt::black);
    // The stored font is read back for the comparison, so a font changed and then set back counts
    // as unchanged. The colour goes into the text form too.
    const QFont storedFont = options.GetDefaultStickyNoteFont(&storedColor);
    if (TFontUtils::FontToText(storedFont, storedColor)
            .compare(TFontUtils::FontToText(m_font, m_fontColor), Qt::CaseInsensitive) != 0) {
        options.SetFont(ofDefaultStickyNote, m_font, m_fontColor);
        stored = true;
    }
    // The back colour is judged apart from the font: a change in just one writes only that one,
    // and either is enough to report ockStickyNotes.
    if (options.GetDefaultStickyNoteBackColor() != edtDefaultBackColor->SelectedColor()) {
        options.SetDefaultStickyNoteBackColor(edtDefaultBackColor->SelectedColor());
        stored = true;
    }
    return stored ? ockStickyNotes : 0;
}
