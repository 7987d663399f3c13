/*
 * Drives a contact search from the choice of folders to the rows found. The navigator decides the
 * record type and the folders, the pane turns text, date and category controls into a second
 * condition, and FindNow runs the search with both and fills the page's data set. SetUp stores
 * eight contacts in a small folder tree before the navigator is activated, because the tree and
 * the page are built from what is there. After a search the conditions are locked, so tests call
 * NewSearch before they set new ones.
 */
#include "navigators/AdvancedFindForm.h"
#include "navigators/AdvancedFindNavigatorFrame.h"
#include "Contact.h"
#include "pages/ContactViewForm.h"
#include "Diary.h"
#include "dialogs/SelectCategoriesForm.h"
#include "ViewTestSupport.h"
#include "widgets/YcPanel.h"
#include "dateedit/ycDateEdit.h"
#include "dateedit/ycDateBox.h"
#include "widgets/ycCheckTree.h"
#include "db/ycDB.h"
#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"
#include "ycMRUItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

struct TContactRow
{
    const char *name;
    // Each group of initials stands between semicolons, so a pattern can match it whole (";ZS;")
    // or from its start (";ZS") without hitting the middle of another group.
    const char *initials; // C_FullNameAbbr
    // The key under which SetUp keeps the folder's id.
    const char *folder; // "", "A", "A1", "B"
    bool deleted;
};

// 张三 and 李四 carry the initials the Chinese initials option writes; the
// English names have none.
const TContactRow kContacts[] = {
    {"张三", ";ZS;", "A", false},     {"李四", ";LS;", "A1", false},    {"Zhang Wei", "", "A1", false},
    {"O'Brien", "", "B", false},    {"100% pure_gold", "", "", false}, {"100 pure gold", "", "", false},
    {"Ghost", "", "A", true},       {"赵森", ";Z_S;", "B", false},
};

// The pane's controls, by their object names.
struct TFindControls
{
    // The pointers belong to the pane and are good only as long as it lives. When another page is
    // shown, the set has to be made anew, which is why the helpers below build one for each use.
    explicit TFindControls(QWidget *pane)
        : cbTextField(Child<QComboBox>(pane, "cbTextField")),
          cbTextConditionKind(Child<QComboBox>(pane, "cbTextConditionKind")),
          edtTextConditionValue(Child<QComboBox>(pane, "edtTextConditionValue")),
          cbDateField(Child<QComboBox>(pane, "cbDateField")),
          cbDateConditionKind(Child<QComboBox>(pane, "cbDateConditionKind")),
          edtDateConditionValue(Child<TycDateEdit>(pane, "edtDateConditionValue")),
          rbAndCondition(Child<QRadioButton>(pane, "rbAndCondition")),
          rbOrCondition(Child<QRadioButton>(pane, "rbOrCondition")), pnlPrompt(Child<TYcPanel>(pane, "pnlPrompt"))
    {
    }
    template <class T>
    static T *Child(QWidget *pane, const char *name)
    {
        T *child = pane->findChild<T *>(QLatin1String(name));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that has to return one. The name in the message tells which control is missing.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QComboBox *cbTextField;
    QComboBox *cbTextConditionKind;
    QComboBox *edtTextConditionValue;
    QComboBox *cbDateField;
    QComboBox *cbDateConditionKind;
    TycDateEdit *edtDateConditionValue;
    QRadioButton *rbAndCondition;
    QRadioButton *rbOrCondition;
    TYcPanel *pnlPrompt;
};

// The main window's part, with a page that may refuse to be left.
class TRefusingPages : public TTestPageListener
{
public:
    // The reason given here is the text the user is shown when the page cannot be left.
    bool CanLeaveWorkPage(QString &reason) override
    {
        if (!refuse)
            return TTestPageListener::CanLeaveWorkPage(reason);
        reason = QStringLiteral("The record being edited is not valid.");
        return false;
    }
    bool refuse = false;
};

} // namespace

// The contacts, folders and category are made afresh for each test, so a test may change them
// without affecting the next.
class AdvancedFindTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        const TInfoClass &contacts = TContact::StaticInfoClass();
        root = RootFolderOf(contacts);
        folders[QStringLiteral("")] = root;
        folders[QStringLiteral("A")] = NewFolder(contacts, root, QStringLiteral("A"));
        // A1 lies inside A, so searching A gives different results with and without sub-folders. B
        // stands beside them.
        folders[QStringLiteral("A1")] = NewFolder(contacts, folders[QStringLiteral("A")], QStringLiteral("A1"));
        folders[QStringLiteral("B")] = NewFolder(contacts, root, QStringLiteral("B"));
        category = NewCategory(QStringLiteral("Friends"));
        for (const TContactRow &row : kContacts) {
            auto contact = TContact::Create();
            Prepare(*contact, QString::fromUtf8(row.name), folders.value(QLatin1String(row.folder)));
            contact->SetFullName(QString::fromUtf8(row.name));
            // Written straight into the column after the names are set, so the searches rest on
            // the values in the table above and not on how initials are made from a name.
            contact->DataSet().FindField(QStringLiteral("C_FullNameAbbr"))->SetValue(QString::fromLatin1(row.initials));
            // Set before the one Save, so Ghost is stored as deleted from the start.
            contact->SetDeletedFlag(row.deleted);
            // 张三 and O'Brien are friends.
            if (QByteArray(row.name) == "张三" || QByteArray(row.name) == "O'Brien")
                contact->GetCategories().Add(category, QStringLiteral("Friends"));
            contact->Save();
        }
        navigator = std::make_unique<TAdvancedFindNavigatorFrame>();
        // The listener must be set before Activate, since the navigator's work page is reached
        // through it.
        navigator->SetListener(&listener);
        navigator->Activate();
    }

    // The navigator holds a pointer to the listener, so it goes first, then the pages, and the
    // base's clean-up comes last. After the pages are gone, the listener reference must not be
    // used.
    void TearDown() override
    {
        navigator.reset();
        pages.reset();
        ViewFileTest::TearDown();
    }

    // Categories belong to one record type, so this one is offered for contacts. The id is read
    // after the save. The local variable hides the fixture's member of the same name.
    int NewCategory(const QString &name) const
    {
        auto category = TCategory::Create();
        category->SetInfoTypeID(TContact::StaticInfoClass().GetInfoTypeID());
        category->SetName(name);
        category->Save();
        return category->GetID();
    }

    // Null when there is no page or when it is not a contact view. It is looked up on each call,
    // because the navigator may have replaced the page since the last one.
    TContactViewForm *View() const { return dynamic_cast<TContactViewForm *>(listener.GetCurrentWorkPage()); }
    TAdvancedFindForm *Pane() const
    {
        return View() ? qobject_cast<TAdvancedFindForm *>(View()->FindPane()) : nullptr;
    }

    // Runs the data set's cursor to the end. The names are sorted, so results do not depend on row
    // order, but the expected lists have to be in the same order; names in Latin letters come
    // before the Chinese ones.
    QStringList FoundNames() const
    {
        QStringList names;
        TDataSet &rows = *View()->GetDataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            names << rows.FindField(QStringLiteral("C_FullName"))->Value().toString();
        names.sort();
        return names;
    }

    // The field is a position in its list, while the kind is found by the value stored with the
    // item, so the order of the kinds does not matter. The text is set as typed text and is not
    // added to the drop-down list.
    void SetText(int field, TFindTextConditionKind kind, const QString &text)
    {
        const TFindControls ui(Pane());
        ui.cbTextField->setCurrentIndex(field);
        ui.cbTextConditionKind->setCurrentIndex(ui.cbTextConditionKind->findData(int(kind)));
        ui.edtTextConditionValue->setEditText(text);
    }

    // Gives -1 when the field is not offered.
    int FieldIndex(const QString &caption) const { return TFindControls(Pane()).cbTextField->findText(caption); }

    // Found by folder id rather than by the caption shown; null when the tree has no such node.
    QTreeWidgetItem *FolderNode(const QString &name) const
    {
        const int id = folders.value(name);
        for (QTreeWidgetItemIterator it(navigator->FolderTree()); *it; ++it)
            if (TTreeWidgetFolderNodes::DataOf(*it) == id)
                return *it;
        return nullptr;
    }

    // The boxes are cleared first because the root starts out checked. With a null name none is
    // checked again.
    void CheckOnly(const QString &name)
    {
        for (QTreeWidgetItemIterator it(navigator->FolderTree()); *it; ++it)
            (*it)->setCheckState(0, Qt::Unchecked);
        if (!name.isNull())
            FolderNode(name)->setCheckState(0, Qt::Checked);
    }

    int root = NoneID;
    int category = NoneID;
    // Folder ids by the short names used in the table of contacts.
    QHash<QString, int> folders;
    // Held by a pointer so that TearDown can destroy the pages before the base cleans up.
    std::unique_ptr<TRefusingPages> pages = std::make_unique<TRefusingPages>();
    // Bound to the object above, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    TRefusingPages &listener = *pages;
    std::unique_ptr<TAdvancedFindNavigatorFrame> navigator;
};

// With the root checked and sub-folders included there is nothing to restrict, so the folder part
// is reduced to leaving out deleted records. Of the eight contacts only Ghost is deleted, which
// gives 7.
TEST_F(AdvancedFindTest, DefaultSearchHandsAnEmptyConditionAndFindsEveryLiveRecord)
{
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(listener.captions.last(), QStringLiteral("Search Contact"));
    EXPECT_EQ(navigator->FolderTree()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(navigator->IncludeSubFoldersBox()->isChecked());
    EXPECT_EQ(Pane()->BuildCondition(), QString());
    EXPECT_EQ(navigator->GetFoldersCondition(), QStringLiteral("C_DeletedFlag=0"));
    Pane()->FindNow();
    EXPECT_EQ(Pane()->FoundCount(), 7);
    EXPECT_FALSE(FoundNames().contains(QStringLiteral("Ghost")));
}

// A alone gives 张三; with sub-folders, A1 adds 李四 and Zhang Wei. Ghost is also in A but is deleted,
// so it does not show up in either case.
TEST_F(AdvancedFindTest, FolderChecksChooseWhereToSearch)
{
    struct Case
    {
        QString checked; // null: every box cleared
        bool includeSubFolders;
        QStringList found;
    };
    const QList<Case> cases = {
        {QString(), true, {}},
        {QStringLiteral("A"), false, {QString::fromUtf8("张三")}},
        {QStringLiteral("A"), true, {QString::fromUtf8("张三"), QString::fromUtf8("李四"), QStringLiteral("Zhang Wei")}},
        {QStringLiteral("B"), true, {QStringLiteral("O'Brien"), QString::fromUtf8("赵森")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.checked.toStdString());
        CheckOnly(c.checked);
        navigator->IncludeSubFoldersBox()->setChecked(c.includeSubFolders);
        // With no folder checked the condition is one that no row can meet. An empty condition
        // would do the opposite and search everywhere.
        if (c.checked.isNull())
            EXPECT_EQ(navigator->GetFoldersCondition(), QStringLiteral("1<>1"));
        else
            EXPECT_TRUE(navigator->GetFoldersCondition().startsWith(QStringLiteral(
                "C_DeletedFlag=0 AND EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = ")));
        Pane()->FindNow();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(FoundNames(), expected);
        Pane()->NewSearch();
    }
    // The ids come in tree order: A before its child A1.
    CheckOnly(QStringLiteral("A"));
    // The sub-folder box is still checked from the last case, so A1 is included although only A is
    // checked.
    EXPECT_EQ(navigator->GetFolderIDs(), (QList<int>{folders[QStringLiteral("A")], folders[QStringLiteral("A1")]}));
}

// The page is asked before the type changes. On a refusal the user sees the reason, the box goes
// back to the old type and no page is made.
TEST_F(AdvancedFindTest, ATypeChangeWaitsForThePageToBeLeft)
{
    QComboBox *types = navigator->InfoTypeCombo();
    const int notes = types->findText(QStringLiteral("Note"));
    ASSERT_GE(notes, 0);
    const int made = listener.pagesMade;
    listener.refuse = true;
    types->setCurrentIndex(notes);
    EXPECT_EQ(messages->LastText(), QStringLiteral("The record being edited is not valid."));
    EXPECT_EQ(types->currentText(), QStringLiteral("Contact"));
    EXPECT_EQ(listener.pagesMade, made);
    listener.refuse = false;
    // This works as a second attempt because the box was set back: choosing the item that is
    // already current would not signal a change.
    types->setCurrentIndex(notes);
    EXPECT_EQ(listener.captions.last(), QStringLiteral("Search Note"));
    EXPECT_EQ(listener.pagesMade, made + 1);
}

// For diaries the choice of folders is hidden and must not restrict the search, so the folder part
// only leaves out deleted entries. Going back to contacts shows it again.
TEST_F(AdvancedFindTest, DiaryHidesTheLocationAndSearchesEveryEntry)
{
    navigator->ShowWorkPageOfKind(wpkAdvancedFind, TDiary::StaticInfoClass().GetInfoTypeID());
    EXPECT_FALSE(navigator->LocationVisible());
    EXPECT_EQ(navigator->GetFoldersCondition(), QStringLiteral("C_DeletedFlag=0"));
    // Both start with values other than the expected ones, so the checks prove that the call has
    // filled them in.
    TWorkPageKind kind = wpkInfo;
    int typeID = NoneID;
    navigator->GetWorkPageKind(kind, typeID);
    EXPECT_EQ(kind, wpkAdvancedFind);
    EXPECT_EQ(typeID, TDiary::StaticInfoClass().GetInfoTypeID());
    navigator->ShowWorkPageOfKind(wpkAdvancedFind, TContact::StaticInfoClass().GetInfoTypeID());
    EXPECT_TRUE(navigator->LocationVisible());
}

TEST_F(AdvancedFindTest, TextConditionsGiveTheirSQLAndRecords)
{
    const QString names = QStringLiteral("Name Fields");
    struct Case
    {
        QString field;
        TFindTextConditionKind kind;
        QString text;
        // With only a text condition set there is nothing to join, so the choice must not change
        // the result; "ZS" and "Zhang" are tried both ways.
        bool orJoin;
        QString sql; // empty: not checked
        QStringList found;
    };
    // The clause depends on the database connection, so it is asked for instead of written out.
    const QString escape = GetCurrentConnection()->GetLikeEscapeClause();
    // The quote in "O'B" is doubled in the SQL. In the name fields "Z" finds 张三 and 赵森 by their
    // initials and Zhang Wei by the name itself. Unescaped, "0% pure_" would also find "100 pure
    // gold", with % standing for nothing and _ for the space. A lone "%" must find nothing; as a
    // wildcard between semicolons it would match each contact that has initials.
    const QList<Case> cases = {
        {QStringLiteral("Full Name"), ftckContains, QStringLiteral("ang"), true,
         QStringLiteral("C_FullName LIKE '%ang%'") + escape, {QStringLiteral("Zhang Wei")}},
        {QStringLiteral("Full Name"), ftckStartsWith, QStringLiteral("O'B"), true,
         QStringLiteral("C_FullName LIKE 'O''B%'") + escape, {QStringLiteral("O'Brien")}},
        {QStringLiteral("Full Name"), ftckEqualTo, QStringLiteral("O'Brien"), true, {}, {QStringLiteral("O'Brien")}},
        {names, ftckEqualTo, QStringLiteral("ZS"), false,
         {}, {QString::fromUtf8("张三")}},
        {names, ftckStartsWith, QStringLiteral("Z"), false, {},
         {QString::fromUtf8("张三"), QStringLiteral("Zhang Wei"), QString::fromUtf8("赵森")}},
        {names, ftckEqualTo, QStringLiteral("Z_S"), false, {}, {QString::fromUtf8("赵森")}},
        {names, ftckStartsWith, QStringLiteral("Zhang"), false, {}, {QStringLiteral("Zhang Wei")}},
        {names, ftckEqualTo, QStringLiteral("ZS"), true, {}, {QString::fromUtf8("张三")}},
        {names, ftckStartsWith, QStringLiteral("Zhang"), true, {}, {QStringLiteral("Zhang Wei")}},
        {QStringLiteral("[Any]"), ftckContains, QStringLiteral("0% pure_"), true, {}, {QStringLiteral("100% pure_gold")}},
        {names, ftckEqualTo, QStringLiteral("%"), false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.field + QLatin1Char(' ') + c.text).toStdString());
        const int field = FieldIndex(c.field);
        ASSERT_GE(field, 0);
        SetText(field, c.kind, c.text);
        (c.orJoin ? TFindControls(Pane()).rbOrCondition : TFindControls(Pane()).rbAndCondition)->setChecked(true);
        if (!c.sql.isEmpty())
            EXPECT_EQ(Pane()->BuildCondition(), c.sql);
        Pane()->FindNow();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(FoundNames(), expected);
        // Unlocks the conditions for the next case.
        Pane()->NewSearch();
    }
}

// Initials are matched as alternatives to the name, and each LIKE needs its own escape clause.
// "Equal to" closes the pattern with a semicolon, '%;ZS;%', so it takes the whole group; "starts
// with" leaves it open, '%;ZS%', and would also take ";ZSF;".
TEST_F(AdvancedFindTest, InitialsPatternsStandBesideTheTextAndCarryTheEscape)
{
    const QString escape = GetCurrentConnection()->GetLikeEscapeClause();
    SetText(FieldIndex(QStringLiteral("Name Fields")), ftckEqualTo, QStringLiteral("ZS"));
    TFindControls(Pane()).rbAndCondition->setChecked(true);
    const QString sql = Pane()->BuildCondition();
    EXPECT_TRUE(sql.contains(QStringLiteral("C_TitleAbbr LIKE '%;ZS;%'") + escape)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("C_FullNameAbbr LIKE '%;ZS;%'") + escape)) << sql.toStdString();
    // The And button joins the text with dates and categories, not the alternatives within the
    // text: joined by And, a contact would have to match by name and by initials at once.
    EXPECT_FALSE(sql.contains(QStringLiteral(" AND "))) << sql.toStdString();
    SetText(FieldIndex(QStringLiteral("Name Fields")), ftckStartsWith, QStringLiteral("ZS"));
    EXPECT_TRUE(Pane()->BuildCondition().contains(QStringLiteral("C_FullNameAbbr LIKE '%;ZS%'") + escape));
    // "Contains" has no initials alternative.
    SetText(FieldIndex(QStringLiteral("Name Fields")), ftckContains, QStringLiteral("ZS"));
    EXPECT_FALSE(Pane()->BuildCondition().contains(QStringLiteral("'%;"))) << Pane()->BuildCondition().toStdString();
}

TEST_F(AdvancedFindTest, AndNeedsTextAndCategoryWhileOrTakesEither)
{
    SetText(FieldIndex(QStringLiteral("Full Name")), ftckStartsWith, QStringLiteral("Zhang"));
    // SelectCategories does not return until its dialog is closed, so the answer has to be queued
    // beforehand; the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, []() {
        auto *form = qobject_cast<TSelectCategoriesForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto *list = form->findChild<QListWidget *>(QStringLiteral("lbCategories"));
        ASSERT_EQ(list->count(), 1);
        list->item(0)->setCheckState(Qt::Checked);
        form->accept();
    });
    Pane()->SelectCategories();
    EXPECT_EQ(Pane()->findChild<QLineEdit *>(QStringLiteral("edtCategoryConditionValue"))->text(),
              QStringLiteral("Friends"));
    // The categories are kept in a table of their own, so the condition looks for a matching row
    // there by record type, record id and category id.
    const QString exists = QStringLiteral(
        "EXISTS (SELECT C_CategoryID FROM T_InfoCategory WHERE C_InfoTypeID = %1 AND C_InfoID = T_Contact.C_ID AND "
        "C_CategoryID IN (%2))").arg(TContact::StaticInfoClass().GetInfoTypeID()).arg(category);
    TFindControls(Pane()).rbOrCondition->setChecked(true);
    EXPECT_TRUE(Pane()->BuildCondition().endsWith(QStringLiteral(" OR (") + exists + QLatin1Char(')')));
    Pane()->FindNow();
    // Zhang Wei comes in by the name, 张三 and O'Brien by being Friends.
    EXPECT_EQ(FoundNames(), (QStringList{QStringLiteral("O'Brien"), QStringLiteral("Zhang Wei"), QString::fromUtf8("张三")}));
    Pane()->NewSearch();
    // NewSearch keeps the conditions, so the category is still chosen in the two searches that
    // follow.
    SetText(FieldIndex(QStringLiteral("Name Fields")), ftckEqualTo, QStringLiteral("ZS"));
    TFindControls(Pane()).rbAndCondition->setChecked(true);
    Pane()->FindNow();
    EXPECT_EQ(FoundNames(), (QStringList{QString::fromUtf8("张三")}));
    Pane()->NewSearch();
    SetText(FieldIndex(QStringLiteral("Full Name")), ftckStartsWith, QStringLiteral("Zhang"));
    Pane()->FindNow();
    // Zhang Wei matches the text but is not in the category, so with And nothing is left.
    EXPECT_EQ(FoundNames(), QStringList());
}

// A stored date may carry a time as the fraction of its day, while the user picks a whole day.
// Each kind therefore has to treat all of day 45001, including 45001.5, as the same date.
TEST_F(AdvancedFindTest, DateKindsCompareTheWholeDay)
{
    const QString column = QStringLiteral("C_Birthday");
    GetCurrentConnection()->ExecSQL(
        QStringLiteral("UPDATE T_Contact SET C_Birthday = 45000 WHERE C_FullName = 'O''Brien'"));
    GetCurrentConnection()->ExecSQL(
        QStringLiteral("UPDATE T_Contact SET C_Birthday = 45001.5 WHERE C_FullName = 'Zhang Wei'"));
    struct Case
    {
        TFindDateConditionKind kind;
        double date;
        QStringList found;
    };
    // O'Brien has 45000 and Zhang Wei 45001.5. "Equal to 45001" and "earlier than or equal to
    // 45001" must take 45001.5 in, which a plain comparison of the numbers would not. "Later than
    // 45000" leaves O'Brien out. Contacts given no birthday here are in none of the lists.
    const QList<Case> cases = {
        {fdckEarlierThan, 45001, {QStringLiteral("O'Brien")}},
        {fdckEarlierThanOrEqualTo, 45001, {QStringLiteral("O'Brien"), QStringLiteral("Zhang Wei")}},
        {fdckLaterThan, 45000, {QStringLiteral("Zhang Wei")}},
        {fdckLaterThanOrEqualTo, 45000, {QStringLiteral("O'Brien"), QStringLiteral("Zhang Wei")}},
        {fdckEqualTo, 45001, {QStringLiteral("Zhang Wei")}},
    };
    const TFindControls ui(Pane());
    // Takes the text condition out, so the date alone decides.
    ui.cbTextConditionKind->setCurrentIndex(ui.cbTextConditionKind->findData(int(ftckAny)));
    ui.cbDateField->setCurrentIndex(ui.cbDateField->findText(QStringLiteral("Birthday")));
    ASSERT_GE(ui.cbDateField->currentIndex(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        ui.cbDateConditionKind->setCurrentIndex(ui.cbDateConditionKind->findData(int(c.kind)));
        // The date box appears once a kind that needs a date is chosen.
        EXPECT_FALSE(ui.edtDateConditionValue->isHidden());
        ui.edtDateConditionValue->SetDate(c.date);
        EXPECT_TRUE(Pane()->BuildCondition().contains(column));
        Pane()->FindNow();
        // Compared without sorting, since the lists above are written in the sorted order already.
        EXPECT_EQ(FoundNames(), c.found);
        Pane()->NewSearch();
    }
}

// While the typed text cannot be read as a date, the box still holds the last date it could read.
// A search would then run on 45000 while the user sees "soon", so FindNow stops, stays in the
// ready state and shows the hint at the box.
TEST_F(AdvancedFindTest, AnUnreadDateStopsTheSearchAtItsBox)
{
    const TFindControls ui(Pane());
    ui.cbTextConditionKind->setCurrentIndex(ui.cbTextConditionKind->findData(int(ftckAny)));
    ui.cbDateField->setCurrentIndex(ui.cbDateField->findText(QStringLiteral("Birthday")));
    ui.cbDateConditionKind->setCurrentIndex(ui.cbDateConditionKind->findData(int(fdckEqualTo)));
    ui.edtDateConditionValue->SetDate(45000);
    ASSERT_NE(ui.edtDateConditionValue->DateBox(), nullptr);
    // Selected so that the typed letters replace the date instead of being added to it.
    ui.edtDateConditionValue->DateBox()->selectAll();
    QTest::keyClicks(ui.edtDateConditionValue->DateBox(), QStringLiteral("soon"));
    Pane()->FindNow();
    EXPECT_EQ(Pane()->State(), afsReady);
    EXPECT_TRUE(ui.edtDateConditionValue->HasUnreadText());
    EXPECT_FALSE(ui.edtDateConditionValue->HintPanel()->isHidden());
    EXPECT_DOUBLE_EQ(ui.edtDateConditionValue->Date(), 45000);
}

// The pane goes from ready to done with FindNow and back with NewSearch. While it is done, the
// condition controls, Find and Clear are disabled, so the conditions on screen are those that gave
// the rows below.
TEST_F(AdvancedFindTest, PaneStatesPromptsAndEnabling)
{
    TAdvancedFindForm *pane = Pane();
    const TFindControls ui(pane);
    EXPECT_EQ(pane->State(), afsReady);
    EXPECT_EQ(ui.pnlPrompt->Caption(), QStringLiteral(" Fill the conditions first, then click 'Find Now'."));
    EXPECT_TRUE(pane->FindAction()->isEnabled());
    EXPECT_FALSE(pane->NewSearchAction()->isEnabled());
    // "[Any]" hides the value.
    ui.cbTextConditionKind->setCurrentIndex(ui.cbTextConditionKind->findData(int(ftckAny)));
    // isHidden tells whether the control itself was hidden; isVisible would also be false when a
    // window around it is not shown.
    EXPECT_TRUE(ui.edtTextConditionValue->isHidden());
    EXPECT_TRUE(ui.edtDateConditionValue->isHidden());
    SetText(FieldIndex(QStringLiteral("Full Name")), ftckContains, QStringLiteral("nobody"));
    EXPECT_FALSE(ui.edtTextConditionValue->isHidden());
    pane->FindNow();
    EXPECT_EQ(ui.pnlPrompt->Caption(), QStringLiteral(" Search completed. No record found."));
    for (QWidget *control : std::initializer_list<QWidget *>{ui.cbTextField, ui.cbTextConditionKind,
                                                             ui.edtTextConditionValue, ui.rbAndCondition})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(pane->NewSearchAction()->isEnabled());
    EXPECT_TRUE(pane->RefreshResultsAction()->isEnabled());
    EXPECT_FALSE(pane->FindAction()->isEnabled());
    EXPECT_FALSE(pane->ClearConditionsAction()->isEnabled());

    pane->NewSearch();
    // NewSearch empties the rows but leaves the conditions, so the user can refine the last
    // search.
    EXPECT_EQ(View()->GetDataSet()->RecordCount(), 0);
    EXPECT_EQ(ui.edtTextConditionValue->currentText(), QStringLiteral("nobody"));
    ui.edtTextConditionValue->setEditText(QStringLiteral("100"));
    ui.edtTextConditionValue->lineEdit()->setFocus();
    // Return in the text box starts the search, as the Find action does.
    QTest::keyClick(ui.edtTextConditionValue->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pane->State(), afsDone);
    // Both "100% pure_gold" and "100 pure gold" contain "100".
    EXPECT_EQ(ui.pnlPrompt->Caption(), QStringLiteral(" Search completed. 2 record(s) found."));

    pane->NewSearch();
    // Clearing returns to the starting kinds, "contains" for text and "any" for dates, and not
    // merely to empty boxes.
    pane->ClearConditions();
    EXPECT_EQ(ui.edtTextConditionValue->currentText(), QString());
    EXPECT_EQ(ui.cbTextConditionKind->currentData().toInt(), int(ftckContains));
    EXPECT_EQ(ui.cbDateConditionKind->currentData().toInt(), int(fdckAny));
    EXPECT_TRUE(pane->CategoryIDs().isEmpty());
}

// A text used again moves to the top in its newest spelling, and case does not count: alpha, beta,
// ALPHA leaves ALPHA, beta.
TEST_F(AdvancedFindTest, RecentTextsMoveToTheTopAndReachTheWordList)
{
    TAdvancedFindForm *pane = Pane();
    for (const QString &text : {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("ALPHA")}) {
        SetText(0, ftckContains, text);
        pane->FindNow();
        pane->NewSearch();
    }
    EXPECT_EQ(pane->RecentTexts(), (QStringList{QStringLiteral("ALPHA"), QStringLiteral("beta")}));
    // Three more texts than the list can hold, so the oldest must drop out. The last one is
    // numbered MaxRecentTexts + 2; the expected "t22" therefore goes with a limit of 20 and has to
    // change along with it.
    for (int i = 0; i < TAdvancedFindForm::MaxRecentTexts + 3; ++i) {
        SetText(0, ftckContains, QStringLiteral("t%1").arg(i));
        pane->FindNow();
        pane->NewSearch();
    }
    EXPECT_EQ(pane->RecentTexts().size(), TAdvancedFindForm::MaxRecentTexts);
    // Showing the page again may replace the pane, so the pointer taken at the start is not used
    // from here on; the last check asks for the pane anew and expects it to know the stored texts.
    navigator->ShowWorkPageOfKind(wpkAdvancedFind, TContact::StaticInfoClass().GetInfoTypeID());
    navigator->ShowWorkPageOfKind(wpkAdvancedFind, TContact::StaticInfoClass().GetInfoTypeID());
    QStringList saved;
    TMRUItemsManager::LoadFindTexts(saved);
    EXPECT_EQ(saved.first(), QStringLiteral("t22"));
    EXPECT_TRUE(saved.contains(QStringLiteral("ALPHA")) || saved.size() >= TAdvancedFindForm::MaxRecentTexts);
    EXPECT_EQ(Pane()->RecentTexts().first(), QStringLiteral("t22"));
}
