// The program's font dialog: a font and its colour, preset from the caller,
// given back only on OK, the colour shown on its button and in the sample;
// the keys act on the dialog as a whole.
#include "ycDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

TEST(FontDialog, ChooseGivesBackTheFontAndColourOnlyOnOk)
{
    const QFont initialFont(QStringLiteral("DejaVu Sans"), 11);
    const QColor initialColour(0x11, 0x22, 0x33);
    // Both answers run through the same body, so every expectation below depends only on result.
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QFont font = initialFont;
        QColor colour = initialColour;
        QFont presetFont;
        QColor presetColour;
        // The hook answers in place of the user. It sees the dialog after Choose has preset it,
        // changes both font and colour, and the value it returns decides whether Choose hands
        // those changes back. Without changes in the dialog, the Rejected pass could not tell a
        // cancel from an OK.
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
        // With Accepted the caller gets DejaVu Serif at 19 points; with Rejected both variables
        // still hold what was passed in, DejaVu Sans at 11.
        EXPECT_EQ(font.family(), chosen ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")) << result;
        EXPECT_EQ(font.pointSize(), chosen ? 19 : 11) << result;
        EXPECT_EQ(colour, chosen ? QColor(0xAA, 0x00, 0x44) : initialColour) << result;
    }
}

// Renders the widget into an image and counts the pixels that match the colour exactly. Smoothed
// edges of letters are blends and do not count, so a caller needs text large enough to have solid
// strokes.
int PixelsOfColour(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    }
    return count;
}

TEST(FontDialog, TheColourShowsOnItsButtonAndInTheSample)
{
    TycFontDialog dialog;
    // At 28 points the strokes are thick enough to hold more than 20 pixels of the pure colour.
    dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    dialog.SetFontColor(QColor(0x12, 0xAB, 0x34));
    dialog.SetFontColor(QColor()); // an unset colour keeps the one there
    auto *button = dialog.findChild<QToolButton *>(QStringLiteral("btnFontColor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("#12AB34"));
    auto *sample = dialog.findChild<QWidget *>(QStringLiteral("pnlFontSample"));
    ASSERT_NE(sample, nullptr);
    dialog.show();
    EXPECT_GT(PixelsOfColour(sample, QColor(0x12, 0xAB, 0x34)), 20);
    dialog.SetFontColor(QColor(0x90, 0x10, 0x70));
    // Zero pixels of the old colour shows that the sample was repainted whole, not drawn over.
    EXPECT_EQ(PixelsOfColour(sample, QColor(0x12, 0xAB, 0x34)), 0);
    EXPECT_GT(PixelsOfColour(sample, QColor(0x90, 0x10, 0x70)), 20);
}

// OK on an untouched dialog gives the font back as it came: the families
// whose plain face is called "Book" once came back oblique or condensed.
TEST(FontDialog, AnUntouchedDialogKeepsTheFont)
{
    struct Case {
        const char *family;
        int size;
        bool bold;
        bool italic;
        bool underline;
        bool strikeOut;
    };
    // The cases cover the plain face of two families, bold and italic each alone, and at last all
    // four styles together on a third family, so a style lost or added by the dialog's own style
    // list shows up.
    for (const Case &c : {Case{"DejaVu Sans", 10, false, false, false, false},
                          Case{"DejaVu Serif", 10, false, false, false, false},
                          Case{"DejaVu Sans", 10, true, false, false, false},
                          Case{"DejaVu Serif", 10, false, true, false, false},
                          Case{"DejaVu Sans Mono", 13, true, true, true, true}}) {
        QFont font(QString::fromLatin1(c.family), c.size);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        font.setUnderline(c.underline);
        font.setStrikeOut(c.strikeOut);
        TycFontDialog dialog;
        dialog.setCurrentFont(font);
        const QFont shown = dialog.currentFont();
        EXPECT_EQ(shown.family().toStdString(), c.family);
        EXPECT_EQ(shown.pointSize(), c.size) << c.family;
        EXPECT_EQ(shown.italic(), c.italic) << c.family << " bold " << c.bold;
        EXPECT_EQ(shown.bold(), c.bold) << c.family << " italic " << c.italic;
        EXPECT_EQ(shown.underline(), c.underline) << c.family;
        EXPECT_EQ(shown.strikeOut(), c.strikeOut) << c.family;
        EXPECT_FALSE(shown.styleName().contains(QStringLiteral("Condensed"))) << c.family;
    }
}

// A key pressed on whatever has the focus in the shown dialog, or text typed
// there when text is given.
struct Key {
    // Ignored when text is given; the cases below then put Qt::Key_unknown here.
    Qt::Key key;
    const char *text = nullptr;
};

void Press(QWidget *dialog, const Key &key)
{
    // The focus is looked up again for each key, so a Tab decides which control gets the keys
    // after it.
    QWidget *target = dialog->focusWidget();
    ASSERT_NE(target, nullptr);
    if (key.text)
        QTest::keyClicks(target, QString::fromLatin1(key.text));
    else
        QTest::keyClick(target, key.key);
}

// Runs Choose on the real dialog and, once it is shown, presses the keys.
// Gives the dialog's state before the keys, and whether it was hidden after.
struct KeyRun {
    bool chosen = false;
    QString focusedFirst;
    // The family one row below the selected one, read before any key is pressed. It lets a case
    // with Key_Down name its expected result without knowing which fonts are installed.
    QString nextFamily;
    bool hiddenAfter = false;
};

KeyRun ChooseWithKeys(QFont &font, QColor &colour, const std::vector<Key> &keys)
{
    KeyRun run;
    // Choose blocks in its own event loop, so the step has to be queued before the call; the zero
    // timer then fires inside that loop, when the dialog is already the active modal widget. The
    // captured references stay valid because this function does not return before Choose does.
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<TycFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);
        run.focusedFirst = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        auto *families = dialog->findChild<QListWidget *>(QStringLiteral("lbFontFamily"));
        // Needs a family below the selected one, since item() gives null past the last row.
        run.nextFamily = families->item(families->currentRow() + 1)->text();
        for (const Key &key : keys)
            Press(dialog, key);
        // Noted before the fallback below, so a dialog that the keys failed to close is still
        // reported as left open.
        run.hiddenAfter = !dialog->isVisible();
        // Without this Choose would never return and the test would hang. The code is 2, which is
        // neither Accepted nor Rejected.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected + 2); // the keys left it open
    });
    run.chosen = TycFontDialog::Choose(nullptr, font, colour);
    return run;
}

TEST(FontDialog, KeysOnTheShownDialogCloseIt)
{
    // The fields from chosen on are the expected outcome: what Choose returns, whether the font
    // has the family one row down, its size, and its strikeout.
    struct Case {
        const char *what;
        std::vector<Key> keys;
        bool chosen;
        bool nextFamily;
        int size;
        bool strikeOut;
    };
    // The focus starts in the family list. Two Tabs pass the style list and reach the size box;
    // four also pass the size list and reach the strikeout box. Backtab goes the other way round,
    // to the family box, which is last in the tab order. A change in that order therefore breaks
    // these cases too.
    const std::vector<Case> cases{
        {"Escape in the font list", {{Qt::Key_Escape}}, false, false, 11, false},
        {"Escape after moving in the list", {{Qt::Key_Down}, {Qt::Key_Escape}}, false, false, 11, false},
        {"Enter in the font list", {{Qt::Key_Down}, {Qt::Key_Return}}, true, true, 11, false},
        {"keypad Enter in the font list", {{Qt::Key_Enter}}, true, false, 11, false},
        {"a size typed and Enter", {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_unknown, "17"}, {Qt::Key_Return}},
         true, false, 17, false},
        {"Escape in the size box", {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_unknown, "17"}, {Qt::Key_Escape}},
         false, false, 11, false},
        {"strikeout ticked with Space, then Enter",
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Space}, {Qt::Key_Return}}, true, false, 11, true},
        {"Enter in the family box", {{Qt::Key_Backtab}, {Qt::Key_Return}}, true, false, 11, false},
    };
    for (const Case &c : cases) {
        // Font and colour are made anew for each case, so an accepted change does not leak into
        // the next one.
        const QFont initial(QStringLiteral("DejaVu Sans"), 11);
        QFont font = initial;
        QColor colour(0x33, 0x22, 0x11);
        const KeyRun run = ChooseWithKeys(font, colour, c.keys);
        EXPECT_EQ(run.focusedFirst.toStdString(), "lbFontFamily") << c.what;
        EXPECT_TRUE(run.hiddenAfter) << c.what;
        EXPECT_EQ(run.chosen, c.chosen) << c.what;
        EXPECT_EQ(font.family().toStdString(), (c.nextFamily ? run.nextFamily : initial.family()).toStdString()) << c.what;
        EXPECT_EQ(font.pointSize(), c.size) << c.what;
        EXPECT_EQ(font.strikeOut(), c.strikeOut) << c.what;
        // None of the key sequences touches the colour, so it comes back the same after OK as
        // after Escape.
        EXPECT_EQ(colour, QColor(0x33, 0x22, 0x11)) << c.what;
    }
}

TEST(FontDialog, TheCloseButtonCancels)
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    QColor colour(Qt::black);
    bool hidden = false;
    QTimer::singleShot(0, [&]() {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Moves the list to another family first; otherwise the unchanged family at the end would
        // prove nothing about the cancel.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        // QDialog treats closing its window as a reject, which ends the loop in which Choose is
        // waiting.
        dialog->close();
        hidden = !dialog->isVisible();
    });
    EXPECT_FALSE(TycFontDialog::Choose(nullptr, font, colour));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
}

TEST(FontDialog, TabGoesThroughTheDialogInReadingOrder)
{
    TycFontDialog dialog;
    dialog.show();
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog);
    QStringList visited;
    // Each pass notes the focused control and then leaves it with Tab. Ten passes visit the ten
    // controls once; the family box comes last because the focus starts on the list after it.
    for (int i = 0; i < 10; ++i) {
        visited.append(dialog.focusWidget()->objectName());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    }
    const QStringList inOrder{QStringLiteral("lbFontFamily"), QStringLiteral("lbFontStyle"),
                              QStringLiteral("edtFontSize"),  QStringLiteral("lbFontSize"),
                              QStringLiteral("cbStrikeOut"),  QStringLiteral("cbUnderline"),
                              QStringLiteral("btnFontColor"), QStringLiteral("btnOk"),
                              QStringLiteral("btnCancel"),    QStringLiteral("edtFontFamily")};
    EXPECT_EQ(visited, inOrder);
}

} // namespace
