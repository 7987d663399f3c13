#pragma once
// The options page of new desktop notes: the font and colour they start with.

#include "OptionsBaseFrame.h"

#include <QColor>
#include <QFont>

class QLabel;
class QPushButton;
class TycColorEdit;

class TStickyNoteOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TStickyNoteOptionsFrame(QWidget *parent = nullptr);

    QString GetTitle() const override;
    void LoadOptions() override;
    // The font counts as changed when its text form differs without regard
    // to case.
    TOptionsChangeKinds SaveOptions() override;

    QFont WorkingFont(QColor *color = nullptr) const;
    void SetWorkingFont(const QFont &font, const QColor &color);

    TycColorEdit *edtDefaultBackColor = nullptr;
    QPushButton *btnDefaultFont = nullptr;
    QLabel *lblDefaultFont = nullptr;
    QLabel *lblPreview = nullptr;

private:
    void edtDefaultBackColorChange();
    void btnDefaultFontClick();
    void ShowFont();

    QFont m_font;
    QColor m_fontColor = Qt::black;
};
