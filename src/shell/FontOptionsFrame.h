#pragma once
// The Fonts page of the options dialog: five fonts the user picks, each
// shown as its name and size drawn in itself.

#include "OptionsBaseFrame.h"
#include "ycOptions.h"

#include <QColor>
#include <QFont>
#include <array>
#include <memory>

class QLabel;

namespace Ui {
class FontOptionsFrame;
}

class TFontOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    // The five fonts in the order the page shows and saves them.
    static constexpr std::array<TOptionsFont, 5> Kinds = {ofFolder, ofRecordList, ofRecordDetails, ofDefaultComment,
                                                          ofDefaultDiary};

    explicit TFontOptionsFrame(QWidget *parent = nullptr);
    ~TFontOptionsFrame() override;

    QString GetTitle() const override { return QStringLiteral("Fonts"); }
    void LoadOptions() override;
    // A font counts as changed when its description, colour included,
    // differs from the stored one.
    TOptionsChangeKinds SaveOptions() override;

    // The font a control stands for, by the part of its name after its
    // kind prefix ("btnChangeFolderFont", "lblFolderFont").
    static TOptionsFont FontOfControl(const QString &objectName);

    QFont WorkingFont(TOptionsFont kind, QColor *color = nullptr) const;
    void SetWorkingFont(TOptionsFont kind, const QFont &font, const QColor &color);

    // Runs the font dialog for the font of that control.
    void btnChangeFolderFontClick(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TWorkingFont
    {
        QFont font;
        QColor color;
    };
    static size_t Slot(TOptionsFont kind);
    QLabel *SampleLabel(size_t slot) const;
    void ShowFonts();

    std::unique_ptr<Ui::FontOptionsFrame> m_ui;
    std::array<TWorkingFont, 5> m_fonts;
};
