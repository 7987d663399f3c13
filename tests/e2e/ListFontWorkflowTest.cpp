// The record list font's colour as a user chooses it: Tools › Options ›
// Fonts › Record List Font, a colour in the font dialog, OK. The rows of the
// record list are drawn in it at once and after a restart; the selected row
// keeps the highlight's own text colour.

#include "WholeProgram.h"

#include "OptionsForm.h"
#include "OptionsPageRegistry.h"
#include "grid/ycGridView.h"
#include "pages/InfoViewBaseForm.h"
#include "ycFontDialog.h"

#include <QAbstractItemModel>
#include <QPushButton>

namespace {

const QColor kGreen(0, 150, 0);

class ListFontWorkflow : public WholeProgram {
protected:
    void ShowContacts()
    {
        Go(QStringLiteral("Contacts"));
        ShowTopFolder("pnlContact");
    }
    // Pixels of the row drawn in a green of the chosen kind.
    static int GreenPixels(TycGridView *grid, int row)
    {
        const QRect rect(0, grid->rowViewportPosition(row), grid->viewport()->width(), grid->rowHeight(row));
        const QImage image = grid->viewport()->grab(rect).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            }
        return count;
    }
    void ExpectRowsInGreen()
    {
        TycGridView *grid = View()->GetGridView();
        ASSERT_GE(grid->model()->rowCount(), 2);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        grid->SelectFocusedRow();
        EXPECT_EQ(grid->SelectedRows(), QList<int>{0});
        EXPECT_GT(GreenPixels(grid, 1), 0);
        EXPECT_EQ(GreenPixels(grid, 0), 0);
    }
};

TEST_F(ListFontWorkflow, TheChosenColourDrawsTheRecordListNowAndAfterARestart)
{
    ShowContacts();
    ASSERT_EQ(GreenPixels(View()->GetGridView(), 1), 0);
    OnNextModal<TOptionsForm>([](TOptionsForm *form) {
        form->ShowPage(form->Page(opiFonts));
        const TycFontDialogHookScope answer([](TycFontDialog &dialog) {
            dialog.SetFontColor(kGreen);
            return int(QDialog::Accepted);
        });
        Child<QPushButton>(form, "btnChangeRecordListFont")->click();
        Child<QPushButton>(form, "btnOK")->click();
    });
    ASSERT_TRUE(Command("actToolsOptions"));
    ExpectRowsInGreen();

    Restart();
    ShowContacts();
    ExpectRowsInGreen();
}

} // namespace
