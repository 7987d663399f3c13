// The panes that list a record's fields show what the record holds now: a
// new contact's "All Fields" page shows the name and birthday typed on the
// other pages before anything is saved, and the details pane below the
// record list shows a title edited in place in the list as soon as the
// cell is left.

#include "WholeProgram.h"

#include "dateedit/ycDBDateEdit.h"
#include "editors/EditContactForm.h"
#include "grid/ycGridView.h"
#include "pages/InfoViewBaseForm.h"
#include "panes/InfoAllFieldsFrame.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "ycInfoBase.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItem>
#include <QTabWidget>

namespace {

class CurrentValuesWorkflow : public WholeProgram {
protected:
    // The full-name box the editor shows: a plain box or a list of proposals.
    static QLineEdit *FullNameBox(TEditContactForm *editor)
    {
        auto *list = Child<QComboBox>(editor, "cboFullName");
        if (list && list->isVisible())
            return list->lineEdit();
        return Child<QLineEdit>(editor, "edtFullName");
    }
    // The text the pane shows in the row's value cell.
    static QString Shown(const TInfoAllFieldsFrame *frame, const char *field)
    {
        const TInfoAllFieldsFrame::TRow *row = frame->FindRow(QStringLiteral("grdAllFields") + QLatin1String(field));
        EXPECT_NE(row, nullptr) << field;
        return row ? row->item->index().siblingAtColumn(1).data().toString() : QString();
    }
    static void ShowPage(TEditContactForm *editor, const char *page)
    {
        Child<QTabWidget>(editor, "pcMain")->setCurrentWidget(Child<QWidget>(editor, page));
        QCoreApplication::processEvents();
    }
};

TEST_F(CurrentValuesWorkflow, ANewContactsAllFieldsPageShowsWhatWasTypedBeforeItIsSaved)
{
    Go(QStringLiteral("Contacts"));
    ASSERT_TRUE(Command("actActionNewInfo"));
    auto *editor = ShownWindow<TEditContactForm>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Record()->IsNew());
    ShowPage(editor, "tsDetail");
    const TDateTime day = EncodeDate(1984, 7, 21);
    Child<TycDBDateEdit>(editor, "edtBirthday")->SetDate(day);
    ShowPage(editor, "tsGeneral");
    QLineEdit *name = FullNameBox(editor);
    name->setFocus();
    TypeText(name, QStringLiteral("Carla Moreno"));

    // The name box keeps the focus: a tab is chosen without taking it.
    ShowPage(editor, "tsAllFields");
    auto *fields = editor->findChild<TInfoAllFieldsFrame *>();
    ASSERT_NE(fields, nullptr);
    ASSERT_TRUE(fields->isVisible());
    EXPECT_EQ(Shown(fields, "C_FullName"), QStringLiteral("Carla Moreno"));
    EXPECT_EQ(Shown(fields, "C_Birthday"), TDateUtils::FormatDateShortTime(day));
    EXPECT_TRUE(editor->Record()->IsNew());
    EXPECT_EQ(boxes->Texts(), QStringList());
}

TEST_F(CurrentValuesWorkflow, TheDetailsPaneShowsATitleEditedInTheList)
{
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    TInfoAllFieldsFrame *details = View()->GetAllFieldsFrame();
    ASSERT_NE(details, nullptr);
    TycGridView *grid = View()->GetGridView();
    const int column = grid->ColumnIndexByField(QStringLiteral("C_Title"));
    ASSERT_GE(column, 0);
    ASSERT_GE(grid->model()->rowCount(), 1);
    FocusList();
    grid->setCurrentIndex(grid->model()->index(0, column));
    ASSERT_NE(Shown(details, "C_Title"), QStringLiteral("Zed"));

    QTest::keyClicks(grid, QStringLiteral("Z"));
    QLineEdit *cell = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        cell = grid->viewport()->findChild<QLineEdit *>();
        return cell && cell->isVisible() && cell->hasFocus();
    }));
    QTest::keyClicks(cell, QStringLiteral("ed"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(details, "C_Title"), QStringLiteral("Zed"));
}

} // namespace
