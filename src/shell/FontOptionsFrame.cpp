/*
 * Lets the user edit working copies of five fonts and writes back those that differ from the
 * stored ones. LoadOptions fills m_fonts from TOptions, the font dialog changes these copies
 * alone, and SaveOptions compares them with TOptions again. Kinds, kFontNames, the array in
 * SampleLabel and m_fonts share one slot order, so an index found in one is used in the others; a
 * reordering has to touch them all. LoadOptions must run before SaveOptions, which would otherwise
 * compare default-constructed entries.
 */
#include "FontOptionsFrame.h"

#include "ui_FontOptionsFrame.h"

#include "ycDialogs.h"
#include "util/ycException.h"
#include "ycFontUtils.h"

#include <QEvent>

namespace {
// Tested in this order; the first name the control's name contains decides.
const char *const kFontNames[] = {"FolderFont", "RecordListFont", "RecordDetailsFont", "DefaultCommentFont",
                                  "DefaultDiaryFont"};
} // namespace

TFontOptionsFrame::TFontOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::FontOptionsFrame>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FontOptionsFrame"));
    const QList<QPushButton *> buttons = {m_ui->btnChangeFolderFont, m_ui->btnChangeRecordListFont,
                                          m_ui->btnChangeRecordDetailsFont, m_ui->btnChangeDefaultCommentFont,
                                          m_ui->btnChangeDefaultDiaryFont};
    // One handler serves the five buttons; the button is passed along because its object name
    // decides which font is edited.
    for (QPushButton *button : buttons)
        connect(button, &QPushButton::clicked, this, [this, button]() { btnChangeFolderFontClick(button); });
    for (size_t slot = 0; slot < m_fonts.size(); ++slot) {
        QLabel *label = SampleLabel(slot);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        // The labels have no click signal, so the frame watches their events and eventFilter turns
        // a double-click into the button's action.
        label->installEventFilter(this);
    }
}

TFontOptionsFrame::~TFontOptionsFrame() = default;

size_t TFontOptionsFrame::Slot(TOptionsFont kind)
{
    for (size_t slot = 0; slot < Kinds.size(); ++slot) {
        if (Kinds[slot] == kind)
            return slot;
    }
    // Reached only by a kind that is not in Kinds; should the assertion let the run go on, the
    // first slot stands in, so the index stays in range.
    YC_ASSERT(false);
    return 0;
}

QLabel *TFontOptionsFrame::SampleLabel(size_t slot) const
{
    QLabel *const labels[] = {m_ui->lblFolderFont, m_ui->lblRecordListFont, m_ui->lblRecordDetailsFont,
                              m_ui->lblDefaultCommentFont, m_ui->lblDefaultDiaryFont};
    return labels[slot];
}

TOptionsFont TFontOptionsFrame::FontOfControl(const QString &objectName)
{
    for (size_t slot = 0; slot < Kinds.size(); ++slot) {
        // "btnChangeRecordListFont" does not contain "FolderFont" but does contain
        // "RecordListFont", so slot 1 and ofRecordList result. Renaming a button or label in the
        // form breaks this link.
        if (objectName.contains(QLatin1String(kFontNames[slot]), Qt::CaseInsensitive))
            return Kinds[slot];
    }
    YC_ASSERT(false);
    return ofFolder;
}

void TFontOptionsFrame::LoadOptions()
{
    const TOptions &options = TOptions::Instance();
    for (size_t slot = 0; slot < Kinds.size(); ++slot) {
        QColor color(Qt::black);
        const QFont font = options.GetFont(Kinds[slot], &color);
        m_fonts[slot] = {font, color};
    }
    ShowFonts();
}

void TFontOptionsFrame::ShowFonts()
{
    for (size_t slot = 0; slot < m_fonts.size(); ++slot) {
        QLabel *label = SampleLabel(slot);
        label->setText(TFontUtils::FontToDisplayText(m_fonts[slot].font));
        label->setFont(m_fonts[slot].font);
        // The label's own palette is copied and only the text colour replaced, so the Base
        // background set in the constructor stays.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_fonts[slot].color);
        label->setPalette(palette);
    }
}

QFont TFontOptionsFrame::WorkingFont(TOptionsFont kind, QColor *color) const
{
    const TWorkingFont &working = m_fonts[Slot(kind)];
    if (color)
        *color = working.color;
    return working.font;
}

void TFontOptionsFrame::SetWorkingFont(TOptionsFont kind, const QFont &font, const QColor &color)
{
    m_fonts[Slot(kind)] = {font, color};
    ShowFonts();
}

void TFontOptionsFrame::btnChangeFolderFontClick(QObject *sender)
{
    const TOptionsFont kind = FontOfControl(sender->objectName());
    QColor color;
    QFont font = WorkingFont(kind, &color);
    // Only a true result reaches the working copy, and TOptions is untouched until SaveOptions.
    if (TycFontDialog::Choose(this, font, color))
        SetWorkingFont(kind, font, color);
}

bool TFontOptionsFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        btnChangeFolderFontClick(watched);
        // The double-click ends here; other events go on to the base class.
        return true;
    }
    return TOptionsBaseFrame::eventFilter(watched, event);
}

TOptionsChangeKinds TFontOptionsFrame::SaveOptions()
{
    TOptions &options = TOptions::Instance();
    bool stored = false;
    for (size_t slot = 0; slot < Kinds.size(); ++slot) {
        QColor color(Qt::black);
        const QFont current = options.GetFont(Kinds[slot], &color);
        // Both sides pass through FontToText, so equal fonts give equal texts, and a slot without
        // a difference is not written.
        const QString storedText = TFontUtils::FontToText(current, color);
        const QString workingText = TFontUtils::FontToText(m_fonts[slot].font, m_fonts[slot].color);
        if (storedText.compare(workingText, Qt::CaseInsensitive) != 0) {
            options.SetFont(Kinds[slot], m_fonts[slot].font, m_fonts[slot].color);
            stored = true;
        }
    }
    return stored ? ockFonts : 0;
}
