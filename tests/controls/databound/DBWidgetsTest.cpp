// The plain bound widgets, one table of cases run through the same
// behaviours: silent loads, the person's change written on leaving or before
// the row is left, changes made elsewhere shown, read-only data sets.
#include "BindingTestUtils.h"
#include "databound/ycDBCheckBox.h"
#include "databound/ycDBColorImageComboBox.h"
#include "databound/ycDBComboBox.h"
#include "databound/ycDBEdit.h"
#include "databound/ycDBMemo.h"
#include "databound/ycDBSpinEdit.h"
#include "ycDataChecker.h"
#include "databound/ycDataSource.h"
#include "ycUIUtils.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One widget kind with the column it is bound to and the values expected at each stage. The
// functions take a plain QWidget, so the same test bodies can drive widgets that share no closer
// base class.
struct TWidgetCase
{
    const char *name;
    const char *field;
    std::function<QWidget *(QWidget *parent)> make;
    // Counts the widget's own change signal (what a form would handle).
    std::function<void(QWidget *, int *)> watch;
    // Works through key events instead of setters, so the change takes the widget's input path and
    // can be told apart from a load.
    std::function<void(QWidget *)> personChanges;
    std::function<QVariant(QWidget *)> shown;
    QVariant shownFirst;  // row 0 as loaded
    QVariant shownSecond; // row 1
    QVariant entered;     // what personChanges stores
    // Must differ from shownFirst, or a widget that failed to follow the field would still pass.
    QVariant fromElsewhere;
};

template <class W>
W *As(QWidget *w)
{
    // The cast is unchecked: W has to be the class that the case's make function creates, or a
    // base of it.
    return static_cast<W *>(w);
}

std::vector<TWidgetCase> Cases()
{
    return {
        {"Edit", "C_Title", [](QWidget *p) { return new TycDBEdit(p); },
         [](QWidget *w, int *n) { QObject::connect(As<QLineEdit>(w), &QLineEdit::textChanged, [n] { ++*n; }); },
         [](QWidget *w) {
             // Selecting everything first makes the typed text replace the loaded "first" instead
             // of being added to it.
             As<QLineEdit>(w)->selectAll();
             QTest::keyClicks(w, QStringLiteral("typed"));
         },
         [](QWidget *w) { return QVariant(As<QLineEdit>(w)->text()); }, QStringLiteral("first"),
         QStringLiteral("second"), QStringLiteral("typed"), QStringLiteral("elsewhere")},
        {"Memo", "C_Memo", [](QWidget *p) { return new TycDBMemo(p); },
         [](QWidget *w, int *n) {
             QObject::connect(As<QPlainTextEdit>(w), &QPlainTextEdit::textChanged, [n] { ++*n; });
         },
         [](QWidget *w) {
             As<QPlainTextEdit>(w)->selectAll();
             QTest::keyClicks(w, QStringLiteral("two"));
             // The Return key has to arrive in the stored text as a line break, giving
             // "two\nlines".
             QTest::keyClick(w, Qt::Key_Return);
             QTest::keyClicks(w, QStringLiteral("lines"));
         },
         [](QWidget *w) { return QVariant(As<QPlainTextEdit>(w)->toPlainText()); }, QStringLiteral("memo 1"),
         QStringLiteral("memo 2"), QStringLiteral("two\nlines"), QStringLiteral("else\nwhere")},
        {"CheckBox", "C_Done", [](QWidget *p) { return new TycDBCheckBox(p); },
         [](QWidget *w, int *n) { QObject::connect(As<QCheckBox>(w), &QCheckBox::toggled, [n] { ++*n; }); },
         [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); },
         [](QWidget *w) { return QVariant(As<QCheckBox>(w)->isChecked()); }, true, false, false, false},
        {"SpinEdit", "C_Count",
         [](QWidget *p) {
             auto *spin = new TycDBSpinEdit(p);
             spin->setRange(0, 1000);
             return spin;
         },
         [](QWidget *w, int *n) { QObject::connect(As<QSpinBox>(w), &QSpinBox::valueChanged, [n] { ++*n; }); },
         [](QWidget *w) {
             As<QSpinBox>(w)->selectAll();
             QTest::keyClicks(w, QStringLiteral("42"));
         },
         [](QWidget *w) { return QVariant(As<QSpinBox>(w)->value()); }, 10, 20, 42, 77},
        {"ComboBox", "C_Title",
         [](QWidget *p) {
             auto *combo = new TycDBComboBox(p);
             // A combo box that is not editable can show only listed texts, so "elsewhere" has to
             // be in the list for the test that sets the field from outside. Key Down moves from
             // "first" to "second", which is the entered value.
             combo->addItems({"first", "second", "third", "elsewhere"});
             return combo;
         },
         [](QWidget *w, int *n) {
             QObject::connect(As<QComboBox>(w), &QComboBox::currentIndexChanged, [n] { ++*n; });
         },
         [](QWidget *w) { QTest::keyClick(w, Qt::Key_Down); },
         [](QWidget *w) { return QVariant(As<QComboBox>(w)->currentText()); }, QStringLiteral("first"),
         QStringLiteral("second"), QStringLiteral("second"), QStringLiteral("elsewhere")},
        {"EditableComboBox", "C_Title",
         [](QWidget *p) {
             auto *combo = new TycDBComboBox(p);
             // "typed" and "not listed" are left out on purpose: the editable box has to store and
             // show texts that are not among its items.
             combo->addItems({"first", "second"});
             combo->setEditable(true);
             return combo;
         },
         [](QWidget *w, int *n) {
             QObject::connect(As<QComboBox>(w), &QComboBox::editTextChanged, [n] { ++*n; });
         },
         [](QWidget *w) {
             As<QComboBox>(w)->lineEdit()->selectAll();
             QTest::keyClicks(w, QStringLiteral("typed"));
         },
         [](QWidget *w) { return QVariant(As<QComboBox>(w)->currentText()); }, QStringLiteral("first"),
         QStringLiteral("second"), QStringLiteral("typed"), QStringLiteral("not listed")},
        {"ImageComboBox", "C_Count",
         [](QWidget *p) {
             auto *combo = new TycDBColorImageComboBox(p);
             // The last argument is the value matched against C_Count. Row 0 holds 10, so Key Down
             // goes from Ten to Twenty and stores 20; the item for 77 is there for the change made
             // elsewhere.
             combo->Properties()->AddColorItem(QStringLiteral("Ten"), 0x0000FF, 0, 10);
             combo->Properties()->AddColorItem(QStringLiteral("Twenty"), 0x00FF00, 0, 20);
             combo->Properties()->AddColorItem(QStringLiteral("Thirty"), 0xFF0000, 0, 30);
             combo->Properties()->AddColorItem(QStringLiteral("Seventy-seven"), 0xFF00FF, 0, 77);
             return combo;
         },
         [](QWidget *w, int *n) {
             QObject::connect(As<TycDBColorImageComboBox>(w), &TycDBColorImageComboBox::EditValueChanged,
                              [n] { ++*n; });
         },
         [](QWidget *w) { QTest::keyClick(w, Qt::Key_Down); },
         [](QWidget *w) { return As<TycDBColorImageComboBox>(w)->EditValue(); }, 10, 20, 20, 77},
    };
}

class DBWidgetTest : public ::testing::TestWithParam<TWidgetCase>
{
protected:
    DBWidgetTest()
    {
        source.SetDataSet(dataSet.get());
        widget = GetParam().make(&form);
        watched = 0;
        // The counter is connected before the binding is made, so the first load is watched too,
        // not just later moves.
        GetParam().watch(widget, &watched);
        // The binding is made through properties set by name, which lets one fixture bind widgets
        // of different classes.
        widget->setProperty("dataSource", QVariant::fromValue(&source));
        widget->setProperty("dataField", QString::fromLatin1(GetParam().field));
    }

    QVariant Shown() const { return GetParam().shown(widget); }
    QVariant Stored(int row) const
    {
        // Reads the data set and not the widget, and by row number, so a row can still be checked
        // after the cursor has left it. The bytes of a blob column are turned into text to compare
        // with the strings in the table.
        TField &field = dataSet->FieldByName(QString::fromLatin1(GetParam().field));
        const QVariant value = dataSet->ValueAt(row, field.Index());
        return field.IsBlob() ? QVariant(QString::fromUtf8(value.toByteArray())) : value;
    }

    // The order of these members matters on destruction, which runs backwards: the form goes first
    // and takes the widget with it, then the source, then the data set they were bound to.
    std::unique_ptr<TDataSet> dataSet = NoteRows();
    TDataSource source;
    QWidget form;
    QWidget *widget = nullptr;
    int watched = 0;
};

TEST_P(DBWidgetTest, LoadsRowsSilentlyWithoutEditingThem)
{
    EXPECT_EQ(Shown(), GetParam().shownFirst);
    dataSet->Next();
    EXPECT_EQ(Shown(), GetParam().shownSecond);
    EXPECT_EQ(watched, 0) << "loading runs no change handler";
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    EXPECT_TRUE(TycDataChecker::ControlService().IsBoundTo(widget, QString::fromLatin1(GetParam().field)));
}

TEST_P(DBWidgetTest, ThePersonsChangeIsWrittenOnLeaving)
{
    GetParam().personChanges(widget);
    // The edit starts with the change itself, while the value is written to the field later, on
    // leaving.
    EXPECT_EQ(dataSet->State(), TDataSetState::Edit);
    // The form is never shown, so the exit is sent to the widget directly instead of moving the
    // focus.
    TUIUtils::SendExit(widget);
    EXPECT_EQ(Stored(0), GetParam().entered);
    EXPECT_EQ(Shown(), GetParam().entered);
}

TEST_P(DBWidgetTest, ThePersonsChangeIsWrittenBeforeTheRowIsLeft)
{
    GetParam().personChanges(widget);
    dataSet->Next();
    // For ComboBox and ImageComboBox the entered value equals that of row 1 ("second", 20), so
    // what the widget shows after the move proves nothing about the write. Row 0 has to be read
    // for that.
    EXPECT_EQ(Stored(0), GetParam().entered);
    EXPECT_EQ(Shown(), GetParam().shownSecond);
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
}

TEST_P(DBWidgetTest, ShowsAChangeOfItsFieldMadeElsewhere)
{
    // The field is set in code, which needs an open edit. The widget must follow at once, without
    // a post and without running its change handler.
    dataSet->Edit();
    dataSet->FieldByName(QString::fromLatin1(GetParam().field)).SetValue(GetParam().fromElsewhere);
    EXPECT_EQ(Shown(), GetParam().fromElsewhere);
    EXPECT_EQ(watched, 0);
}

TEST_P(DBWidgetTest, AReadOnlyDataSetRefusesThePersonsChange)
{
    dataSet->SetReadOnly(true);
    // The keys are still sent, but the change is refused: no edit starts, and the widget returns
    // to the field's value instead of keeping text that could not be stored.
    GetParam().personChanges(widget);
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    EXPECT_EQ(Shown(), GetParam().shownFirst);
    EXPECT_EQ(Stored(0), GetParam().shownFirst);
}

TEST_P(DBWidgetTest, RebindingWritesThePendingChangeFirst)
{
    GetParam().personChanges(widget);
    // The null is wrapped as a TDataSource pointer, the same type the property was given in the
    // fixture. The test neither sends an exit nor posts, so unbinding alone has to write the
    // value.
    widget->setProperty("dataSource", QVariant::fromValue<TDataSource *>(nullptr));
    EXPECT_EQ(Stored(0), GetParam().entered);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Widgets, DBWidgetTest, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
