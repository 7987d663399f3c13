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

// OK on an untouched dialog gives the font back as it came: the families
// whose plain face is called "Book" once came back oblique or condensed.
TEST(FontDialog, AnUntouchedDialogKeepsTheFacesStyle)
{
    struct Case {
        const char *family;
        bool bold;
        bool italic;
    };
    for (const Case &c : {Case{"DejaVu Sans", false, false}, Case{"DejaVu Serif", false, false},
                          Case{"DejaVu Sans", true, false}, Case{"DejaVu Serif", false, true}}) {
        QFont font(QString::fromLatin1(c.family), 10);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        TycFontDialog dialog;
        dialog.setCurrentFont(font);
        const QFont shown = dialog.currentFont();
        EXPECT_EQ(shown.family(), font.family()) << c.family;
        EXPECT_EQ(shown.italic(), c.italic) << c.family << " bold " << c.bold;
        EXPECT_EQ(shown.bold(), c.bold) << c.family << " italic " << c.italic;
        EXPECT_FALSE(shown.styleName().contains(QStringLiteral("Condensed"))) << c.family;
    }
}

} // namespace
