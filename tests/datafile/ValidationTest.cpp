/*
 * Checks the validation rules of records against a newly created data file, and how a failed check
 * leads to a focused control and a message. A record's Validate raises an exception, which the
 * fixture turns into a line of text to compare. The data checker tests build on that fixture,
 * adding a small tree of plain QObjects in place of a form and a recorder in place of the service
 * that sets the focus. The schema class and the control service are set through static calls and
 * outlive a single test, so each TearDown puts them back.
 */
#include "DataFileTestSupport.h"

#include "HeDataSchema.h"
#include "ycDataChecker.h"
#include "domain/ycDomainBase.h"
#include "util/ycMsgBoxRecorder.h"

#include <stdexcept>

// Record classes of the checked tables, as the record layers define them.
class TFolder : public TDomainObject
{
    YC_DOMAIN_CLASS(TFolder)
};

class TCategory : public TDomainObject
{
    YC_DOMAIN_CLASS(TCategory)
};

class TEvent : public TDomainObject
{
    YC_DOMAIN_CLASS(TEvent)
};

class TPassword : public TDomainObject
{
    YC_DOMAIN_CLASS(TPassword)
};

class TNote : public TDomainObject
{
    YC_DOMAIN_CLASS(TNote)
};

namespace {

class ValidationTest : public DataFileTest
{
protected:
    // The base fixture goes first, since it prepares the data file object and the folder used
    // here. The file is created with an empty password.
    void SetUp() override
    {
        DataFileTest::SetUp();
        TycDataSchema::RegisterClass<THeDataSchema>();
        dataFile.CreateAndOpen(FilePath(QStringLiteral("rules.hef")), QString());
    }
    // Registering nullptr leaves no schema instance behind, so tests that run later do not inherit
    // these rules.
    void TearDown() override
    {
        DataFileTest::TearDown();
        TycDataSchema::RegisterClass(nullptr);
    }

    // The message of the validation, or "valid".
    template <typename T>
    static QString Check(T &object)
    {
        // Duplicates arrive here too, as their exception is a kind of invalid field value. An
        // exception of another type passes through and fails the test.
        try {
            object.Validate();
        } catch (const EycInvalidFieldValueException &e) {
            return e.Message() + QStringLiteral(" [") + e.TableName() + u'.' + e.ColumnName() + u']';
        }
        return QStringLiteral("valid");
    }

    // The folder is filled but never saved, so one call cannot make the name of the next a
    // duplicate. NoneID in an ID column counts as empty, not as a number.
    static TFolder::TPtr NewFolder(int infoTypeId, int parentId, const QString &name)
    {
        TFolder::TPtr folder = TFolder::Create();
        folder->SetInteger(QStringLiteral("C_InfoTypeID"), infoTypeId);
        folder->SetInteger(QStringLiteral("C_ParentID"), parentId);
        folder->FieldByName(QStringLiteral("C_Name")).SetAsString(name);
        return folder;
    }
};

TEST_F(ValidationTest, FolderNamesAreRequiredAndUniqueAmongSiblings)
{
    EXPECT_EQ(Check(*NewFolder(11, NoneID, QString())), QStringLiteral("Name cannot be empty! [T_Folder.C_Name]"));
    // Two roots of one record type: the empty parent is compared as NULL.
    EXPECT_EQ(Check(*NewFolder(11, NoneID, QStringLiteral("contacts"))),
              QStringLiteral("Name cannot be duplicate! [T_Folder.C_Name]"));
    // The name is taken only within one record type and one parent: type 10 is free to use it at
    // the root, and so is type 11 below folder 11.
    EXPECT_EQ(Check(*NewFolder(10, NoneID, QStringLiteral("Contacts"))), QStringLiteral("valid"));
    EXPECT_EQ(Check(*NewFolder(11, 11, QStringLiteral("Contacts"))), QStringLiteral("valid"));
    // A required integer holding 0 is a value; only NULL is empty.
    EXPECT_EQ(Check(*NewFolder(0, NoneID, QStringLiteral("Zero"))), QStringLiteral("valid"));
    EXPECT_EQ(Check(*NewFolder(NoneID, NoneID, QStringLiteral("None"))),
              QStringLiteral("C_InfoTypeID cannot be empty! [T_Folder.C_InfoTypeID]"));

    // Saving a folder under its own unchanged name: its own row is left out.
    TFolder::TPtr root = TFolder::Create(11);
    EXPECT_EQ(Check(*root), QStringLiteral("valid"));
}

TEST_F(ValidationTest, DuplicateCategoriesCarryAllTheirColumns)
{
    // Written by SQL, so the row gets into the table without passing the rules under test. It
    // differs from the record below in its ID and in the case of the name, which the comparison
    // ignores.
    dataFile.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 3, 'Work')"));
    TCategory::TPtr category = TCategory::Create();
    category->SetInteger(QStringLiteral("C_InfoTypeID"), 3);
    category->FieldByName(QStringLiteral("C_Name")).SetAsString(QStringLiteral("WORK"));
    // Caught by hand instead of with EXPECT_THROW, because the exception's columns are checked as
    // well.
    try {
        category->Validate();
        FAIL() << "a duplicate passed";
    } catch (const EycDupFieldValueException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Name cannot be duplicate!"));
        EXPECT_EQ(e.ColumnName(), QStringLiteral("C_Name"));
        // ColumnName gives the one field to point the user to, while ColumnNames lists the whole
        // unique key, joined by semicolons.
        EXPECT_EQ(e.ColumnNames(), QStringLiteral("C_InfoTypeID;C_Name"));
    }
}

TEST_F(ValidationTest, PasswordsUpTo127Characters)
{
    TPassword::TPtr password = TPassword::Create();
    // An é takes two bytes in UTF-8, so this text has 127 characters but 254 bytes. That it passes
    // shows the limit counts characters; the x added below makes 128 and fails.
    QString text(127, u'é');
    password->FieldByName(QStringLiteral("C_Password")).SetAsString(text);
    EXPECT_EQ(Check(*password), QStringLiteral("valid"));
    password->FieldByName(QStringLiteral("C_Password")).SetAsString(text + u'x');
    EXPECT_EQ(Check(*password),
              QStringLiteral("Password cannot have more than 127 characters! [T_Password.C_Password]"));
}

TEST_F(ValidationTest, EventsNeedStartAndEndTimes)
{
    TEvent::TPtr event = TEvent::Create();
    event->SetDateTime(QStringLiteral("C_StartTime"), EncodeDate(2024, 5, 1));
    EXPECT_EQ(Check(*event), QStringLiteral("End Time cannot be empty! [T_Event.C_EndTime]"));
    // Equal start and end times are accepted: the rule asks for both values, not for a length
    // above zero.
    event->SetDateTime(QStringLiteral("C_EndTime"), EncodeDate(2024, 5, 1));
    EXPECT_EQ(Check(*event), QStringLiteral("valid"));
}

TEST_F(ValidationTest, TablesWithoutRulesPassAndNoSchemaChecksNothing)
{
    TNote::TPtr note = TNote::Create();
    EXPECT_EQ(Check(*note), QStringLiteral("valid"));
    // With the schema gone, the same unnamed folder that fails in the first test passes, as no
    // rules are left to apply.
    TycDataSchema::RegisterClass(nullptr);
    EXPECT_EQ(TycDataSchema::Instance(), nullptr);
    EXPECT_EQ(Check(*NewFolder(11, NoneID, QString())), QStringLiteral("valid"));
}

TEST(DataSchema, PrefixesAndDefinitions)
{
    // Built directly, without registering it, so this test needs neither the fixture nor a data
    // file.
    const THeDataSchema schema;
    EXPECT_EQ(schema.TablePrefix(), QStringLiteral("T_"));
    // The prefix is matched without regard to case, and a name that lacks it comes back unchanged.
    // Table lookup ignores case as well.
    EXPECT_EQ(schema.RemoveColumnPrefix(QStringLiteral("c_Name")), QStringLiteral("Name"));
    EXPECT_EQ(schema.RemoveColumnPrefix(QStringLiteral("Name")), QStringLiteral("Name"));
    const TycTableDef *email = schema.FindTable(QStringLiteral("t_emailaccount"));
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->FindField(QStringLiteral("C_OutgoingPassword"))->DisplayName(),
              QStringLiteral("Outgoing Server Password"));
    // A table without rules has no definition, so callers of FindTable must expect nullptr.
    EXPECT_EQ(schema.FindTable(QStringLiteral("T_Note")), nullptr);
}

// ------------------------------------------------------------------ the data checker

// Records the focused control in place of the widget side.
class TFocusRecorder : public TQObjectControlService
{
public:
    // Keeps the last control asked for; it stays nullptr until a check fails on a field whose
    // control is found.
    void FocusControl(QObject *control) override { focused = control; }
    QObject *focused = nullptr;
};

class TTestEditor : public IDataEditor
{
public:
    quint8 GetControlSearchFlags() const override { return flags; }
    QObject *GetRootControl() const override { return root; }
    // An entry's table name may be empty, in which case the editor's default table, T_Event,
    // stands for it.
    void FillControlFieldMap(TCtrlFieldMap &map) const override
    {
        for (const auto &entry : mapped)
            map.Add(entry.control, entry.columnName, entry.tableName);
    }
    QString GetDefaultTableName() const override { return QStringLiteral("T_Event"); }

    quint8 flags = csfDefault;
    QObject *root = nullptr;
    std::vector<TCtrlFieldMapItem> mapped;
};

class DataCheckerTest : public ValidationTest
{
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        // The former service is kept so that TearDown can put it back.
        previous = TycDataChecker::SetControlService(&focus);
        form.setObjectName(QStringLiteral("frmEvent"));
        // Creation order matters, because QObject keeps children in the order they were added: the
        // panel with its two controls is reached before boundEnd. "edtStartTime" merely contains
        // its column's name, while "EndTime" equals it once the C_ prefix is gone.
        panel = Child(&form, QStringLiteral("pnlTimes"));
        start = Child(panel, QStringLiteral("edtStartTime"));
        end = Child(panel, QStringLiteral("EndTime"));
        boundEnd = Child(&form, QStringLiteral("dateBox"));
        // A binding needs both a data source and a field name. The form serves as the source here,
        // and the field is in lower case to show that case does not count.
        boundEnd->setProperty(TQObjectControlService::DataSourceProperty, QVariant::fromValue<QObject *>(&form));
        boundEnd->setProperty(TQObjectControlService::DataFieldProperty, QStringLiteral("c_endtime"));
        editor.root = &form;
    }
    void TearDown() override
    {
        // Must come before the fixture is destroyed, since the checker still points at its focus
        // member.
        TycDataChecker::SetControlService(previous);
        ValidationTest::TearDown();
    }
    // The parent owns the new object, so the form deletes the whole tree.
    static QObject *Child(QObject *parent, const QString &name)
    {
        auto *child = new QObject(parent);
        child->setObjectName(name);
        return child;
    }
    QObject *Find(const QString &column, const QString &table = QStringLiteral("T_Event"))
    {
        return TycDataChecker::FindFieldControl(editor, column, table);
    }

    TFocusRecorder focus;
    IDataControlService *previous = nullptr;
    QObject form;
    QObject *panel = nullptr, *start = nullptr, *end = nullptr, *boundEnd = nullptr;
    TTestEditor editor;
};

TEST_F(DataCheckerTest, SearchOrderFollowsTheEditorsFlags)
{
    // The walk reaches the panel's exact name before the bound control after it.
    EXPECT_EQ(Find(QStringLiteral("C_EndTime")), end);
    editor.flags = csfBinding;
    EXPECT_EQ(Find(QStringLiteral("C_EndTime")), boundEnd);
    editor.flags = csfBinding | csfStrict;
    EXPECT_EQ(Find(QStringLiteral("C_EndTime")), nullptr) << "strict searches use no bindings";
    editor.flags = csfExactName;
    // The exact search rejects "edtStartTime" for StartTime; the partial search below accepts it.
    EXPECT_EQ(Find(QStringLiteral("C_StartTime")), nullptr);
    editor.flags = csfPartialName;
    EXPECT_EQ(Find(QStringLiteral("C_StartTime")), start);

    // The control map comes first; strict maps must name the table.
    editor.flags = csfDefault;
    // Start is mapped to the wrong column on purpose: getting it for C_EndTime proves that the map
    // was used, as a search by name would give end.
    editor.mapped.push_back({start, QStringLiteral("EndTime"), QString()});
    EXPECT_EQ(Find(QStringLiteral("C_EndTime")), start);
    editor.flags = csfDefault | csfStrict;
    // In strict mode the entry without a table counts for T_Event alone. Asked for T_EventItem,
    // the search passes over it and finds end by name.
    EXPECT_EQ(Find(QStringLiteral("C_EndTime"), QStringLiteral("T_EventItem")), end);
    EXPECT_EQ(Find(QStringLiteral("C_EndTime"), QStringLiteral("T_Event")), start);
}

TEST_F(DataCheckerTest, AFailedFieldCheckFocusesItsControlAndShowsTheMessage)
{
    // Takes the message boxes while it lives, so none opens and their texts can be compared.
    TMsgBoxRecorder boxes;
    TEvent::TPtr event = TEvent::Create();
    event->SetDateTime(QStringLiteral("C_StartTime"), EncodeDate(2024, 5, 1));
    EXPECT_FALSE(TycDataChecker::CheckWithArg(event.get(), &editor, [](TDomainObject *o) { o->Validate(); }));
    EXPECT_EQ(focus.focused, end);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("End Time cannot be empty!")});

    QString message;
    // Without an editor there is no control to look for; the message still comes back through the
    // argument.
    EXPECT_FALSE(TycDataChecker::CheckSilent(nullptr, message, [] { throw Exception(QStringLiteral("Disk full")); }));
    EXPECT_EQ(message, QStringLiteral("Disk full"));
    // EDataSetAbort stands for a refusal that needs no message: the check fails, yet the user is
    // told nothing.
    EXPECT_FALSE(TycDataChecker::CheckSilent(nullptr, message, [] { throw EDataSetAbort(); }));
    EXPECT_EQ(boxes.Texts().size(), 1) << "nothing shown without show, nor for a silent refusal";

    event->SetDateTime(QStringLiteral("C_EndTime"), EncodeDate(2024, 5, 1));
    EXPECT_TRUE(TycDataChecker::Check(&editor, [&] { event->Validate(); }));
    // The checker handles the program's own exceptions; a foreign one must reach the caller and
    // not turn into a failed check.
    EXPECT_THROW(TycDataChecker::Check(nullptr, [] { throw std::runtime_error("not ours"); }), std::runtime_error);
    EXPECT_EQ(boxes.Texts().size(), 1);
}

// A control with the slots a text widget has.
class TFakeEdit : public QObject
{
    Q_OBJECT
public slots:
    // These must stay slots with these exact names: the service is handed a bare QObject and can
    // reach them only by name through the meta-object.
    void setFocus() { calls << QStringLiteral("setFocus"); }
    void selectAll() { calls << QStringLiteral("selectAll"); }

public:
    QStringList calls;
};

TEST(DataControlService, DefaultServiceFocusesAndSelectsThroughTheControlsSlots)
{
    TQObjectControlService service;
    TFakeEdit edit;
    service.FocusControl(&edit);
    // The focus comes before the selection. The extra parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(edit.calls, (QStringList{QStringLiteral("setFocus"), QStringLiteral("selectAll")}));
    // An object without these slots is passed over without an error, so a control of any kind may
    // be handed in.
    QObject plain;
    EXPECT_NO_THROW(service.FocusControl(&plain));
    EXPECT_FALSE(service.IsBoundTo(&plain, QStringLiteral("C_Name")));
    plain.setProperty(TQObjectControlService::DataFieldProperty, QStringLiteral("C_Name"));
    EXPECT_FALSE(service.IsBoundTo(&plain, QStringLiteral("C_Name"))) << "no data source";
}

} // namespace

#include "ValidationTest.moc"
