// Editing a cell in place on a real record view: the editor opened by a
// click on the selected row or by typing is plainly an editor, Escape in it
// leaves the stored record as it was, and Enter stores the typed value and
// opens that row's record.
#include "pages/ContactViewForm.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

enum class TStart { ClickOnSelectedRow, Typing };
enum class TFinish { Escape, Enter };

struct TCellEditCase
{
    const char *name;
    TStart start;
    TFinish finish;
};

class GridCellEditTest : public ViewFileTest, public ::testing::WithParamInterface<TCellEditCase>
{
protected:
    void TearDown() override
    {
        view.reset();
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewFileTest::TearDown();
    }

    void OpenContacts()
    {
        view = std::make_unique<TContactViewForm>();
        view->resize(1000, 700);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->ShowAll();
        grid()->setFocus();
    }

    TycGridView *grid() const { return view->GetGridView(); }
    int TitleColumn() const { return grid()->ColumnIndexByField(QStringLiteral("C_Title")); }
    QPoint TitleCellCentre(int row) const
    {
        return grid()->visualRect(grid()->model()->index(row, TitleColumn())).center();
    }

    void SelectRow(int row)
    {
        ASSERT_TRUE(grid()->SetFocusedRow(row));
        grid()->setCurrentIndex(grid()->model()->index(row, TitleColumn()));
    }

    // The cell editor once the grid has opened it (a click on the selected
    // row opens it after the double-click time has passed).
    static QLineEdit *OpenCellEditor(TycGridView *view)
    {
        QLineEdit *editor = nullptr;
        (void)QTest::qWaitFor([&]() {
            editor = view->viewport()->findChild<QLineEdit *>();
            return editor && editor->isVisible() && editor->hasFocus();
        });
        return editor;
    }

    static void Key(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, Qt::NoModifier);
    }
    // A framed box of the editable base colour with the caret in it, not a
    // piece of the selected row: the pixel past the text is the box's own.
    void ExpectLooksLikeAnEditor(QLineEdit &editor) const
    {
        EXPECT_TRUE(editor.hasFrame());
        EXPECT_TRUE(editor.hasFocus());
        const QImage shot = grid()->viewport()->grab(editor.geometry()).toImage();
        const QColor pastText = shot.pixelColor(shot.width() - 6, shot.height() / 2);
        EXPECT_EQ(pastText, editor.palette().color(QPalette::Active, QPalette::Base)) << pastText.name().toStdString();
        EXPECT_NE(pastText, grid()->palette().color(QPalette::Active, QPalette::Highlight));
    }
    static void Type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(c));
        }
    }

    QString StoredTitle(int id) const
    {
        return Scalar(QStringLiteral("SELECT C_Title FROM T_Contact WHERE C_ID = %1").arg(id)).toString();
    }

    std::unique_ptr<TContactViewForm> view;
};

const TCellEditCase CellEditCases[] = {
    {"ClickThenEscape", TStart::ClickOnSelectedRow, TFinish::Escape},
    {"ClickThenEnter", TStart::ClickOnSelectedRow, TFinish::Enter},
    {"TypingThenEscape", TStart::Typing, TFinish::Escape},
    {"TypingThenEnter", TStart::Typing, TFinish::Enter},
};

} // namespace

TEST_P(GridCellEditTest, EscapeKeepsTheRecordAndEnterStoresItAndOpensThatRow)
{
    const TCellEditCase &c = GetParam();
    auto ada = NewRecord<TContact>(QStringLiteral("Ada"));
    auto bob = NewRecord<TContact>(QStringLiteral("Bob"));
    OpenContacts();
    SelectRow(0);
    ASSERT_EQ(grid()->Model().DisplayText(0, TitleColumn()), QStringLiteral("Ada"));

    QLineEdit *editor = nullptr;
    if (c.start == TStart::ClickOnSelectedRow) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, TitleCellCentre(0));
        editor = OpenCellEditor(grid());
        ASSERT_NE(editor, nullptr);
        // The caret stands after the text: nothing is selected for a key to replace.
        EXPECT_EQ(editor->text(), QStringLiteral("Ada"));
        EXPECT_FALSE(editor->hasSelectedText());
        EXPECT_EQ(editor->cursorPosition(), 3);
        for (int i = 0; i < 3; i++)
            Key(Qt::Key_Backspace);
        Type(QStringLiteral("Zed"));
    } else {
        QTest::keyClicks(grid(), QStringLiteral("Z"));
        editor = OpenCellEditor(grid());
        ASSERT_NE(editor, nullptr);
        Type(QStringLiteral("ed"));
    }
    ASSERT_EQ(editor->text(), QStringLiteral("Zed"));
    ExpectLooksLikeAnEditor(*editor);

    Key(c.finish == TFinish::Escape ? Qt::Key_Escape : Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid()->viewport()->findChild<QLineEdit *>(), nullptr);
    const QList<TEditInfoBaseForm *> editors = TEditInfoFormRegistry::Instance().Editors();
    if (c.finish == TFinish::Enter) {
        ASSERT_EQ(editors.size(), 1);
        ASSERT_NE(editors.front()->Record(), nullptr);
        EXPECT_EQ(editors.front()->Record()->GetID(), ada->GetID());
        EXPECT_EQ(editors.front()->windowTitle(), QStringLiteral("Zed - Contact"));
    } else {
        EXPECT_TRUE(editors.isEmpty());
        EXPECT_EQ(grid()->Model().DisplayText(grid()->FocusedRow(), TitleColumn()), QStringLiteral("Ada"));
    }

    view.reset();
    TEditInfoFormRegistry::Instance().CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Reopen();
    EXPECT_EQ(StoredTitle(ada->GetID()), c.finish == TFinish::Enter ? QStringLiteral("Zed") : QStringLiteral("Ada"));
    EXPECT_EQ(StoredTitle(bob->GetID()), QStringLiteral("Bob"));
}

INSTANTIATE_TEST_SUITE_P(Grid, GridCellEditTest, ::testing::ValuesIn(CellEditCases),
                         [](const ::testing::TestParamInfo<TCellEditCase> &info) { return std::string(info.param.name); });
