// The program's font dialog: a font and its colour, preset from the caller,
// given back only on OK, the colour shown on its button and in the sample.
#include "ycDialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(FontDialog, ChooseGivesBackTheFontAndColourOnlyOnOk)
{
    const QFont initialFont(QStringLiteral("DejaVu Sans"), 11);
    const QColor initialColour(0x11, 0x22, 0x33);
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QFont font = initialFont;
        QColor colour = initialColour;
        QFont presetFont;
        QColor presetColour;
        const TycFontDialogHookScope answer([&](TycFontDialog &dialog) {
            presetFont = dialog.currentFont();
            presetColour = dialog.FontColor();
            dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 19));
            dialog.SetFontColor(QColor(0xAA, 0x00, 0x44));
            return result;
        });
        const bool chosen = TycFontDialog::Choose(nullptr, font, colour);
        EXPECT_EQ(presetFont.pointSize(), 11) << result;
        EXPECT_EQ(presetColour, initialColour) << result;
        EXPECT_EQ(chosen, result == QDialog::Accepted);
        EXPECT_EQ(font.pointSize(), chosen ? 19 : 11) << result;
        EXPECT_EQ(colour, chosen ? QColor(0xAA, 0x00, 0x44) : initialColour) << result;
    }
}

TEST(FontDialog, TheColourShowsOnItsButtonAndInTheSample)
{
    TycFontDialog dialog;
    dialog.SetFontColor(QColor(0x12, 0xAB, 0x34));
    dialog.SetFontColor(QColor()); // an unset colour keeps the one there
    auto *button = dialog.findChild<QToolButton *>(QStringLiteral("btnFontColor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("#12AB34"));
    QLineEdit *sample = nullptr;
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (qobject_cast<QGroupBox *>(edit->parentWidget()))
            sample = edit;
    }
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->palette().color(QPalette::Text), QColor(0x12, 0xAB, 0x34));
}

} // namespace
