// Stored settings whose text does not read - cut short where a damaged file
// lost a page, NULs in its place, no XML at all, a value out of its range:
// every kind goes on with its defaults, the user is told once per open, and
// the stored text stays as it was until the user changes the setting.

#include "SecretsTestSupport.h"

#include "Contact.h"
#include "StickyNote.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycFileOptions.h"
#include "ycSpoiltSettings.h"
#include "ycViewSettingStore.h"

#include <QCoreApplication>

namespace {

// One kind of stored setting: the row and column that hold its text, what
// the program makes of it, and a change a user could make.
class SettingKind
{
public:
    virtual ~SettingKind() = default;
    virtual const char *Name() const = 0;
    virtual QString Table() const = 0;
    virtual QString Column() const = 0;
    virtual QString Row() const = 0;
    virtual QString ReportedName() const = 0;
    // The text of the object the program goes on with.
    virtual QString InUse() = 0;
    virtual QString Defaults() const = 0;
    // A text that is whole XML but holds a value the setting cannot take.
    virtual QString BadValue() const = 0;
    virtual void ChangeAndSave() = 0;
    // Saves the setting's row as the program does on its own account.
    virtual void SaveAsItIs() = 0;
    // Lets go of what InUse read, so that the next read is from the file.
    virtual void Drop() {}
};

class FileOptionsKind : public SettingKind
{
public:
    const char *Name() const override { return "FileOptions"; }
    QString Table() const override { return QStringLiteral("T_FileOptions"); }
    QString Column() const override { return QStringLiteral("C_GeneralFileOptions"); }
    QString Row() const override { return QStringLiteral("C_ID = 1"); }
    QString ReportedName() const override { return TSpoiltSettings::FileOptionsName(); }
    QString InUse() override { return TFileOptions::Instance().GetGeneralFileOptions().SaveToXML(); }
    QString Defaults() const override { return TGeneralFileOptions::Create({})->SaveToXML(); }
    QString BadValue() const override { return QStringLiteral("<TGeneralFileOptions CalendarViewKind=\"7\"/>"); }
    void ChangeAndSave() override
    {
        TFileOptions::Instance().GetGeneralFileOptions().CalendarViewKind = TGeneralFileOptions::CalendarViewWeek;
        TFileOptions::Instance().Save();
    }
    void SaveAsItIs() override { TFileOptions::Instance().Save(); }
};

class TaskPaneKind : public SettingKind
{
public:
    const char *Name() const override { return "TaskPaneLayout"; }
    QString Table() const override { return QStringLiteral("T_FileOptions"); }
    QString Column() const override { return QStringLiteral("C_CalendarTaskPaneGridViewSetting"); }
    QString Row() const override { return QStringLiteral("C_ID = 1"); }
    QString ReportedName() const override { return TSpoiltSettings::TaskPaneLayoutName(); }
    QString InUse() override { return TFileOptions::Instance().GetCalendarTaskPaneGridViewSetting().SaveToXML(); }
    QString Defaults() const override
    {
        return TGridViewSetting(TFileOptions::CalendarTaskPaneStretchColumn()).SaveToXML();
    }
    QString BadValue() const override
    {
        return QStringLiteral("<TGridViewSetting><TGridColumnInfo IsListItem=\"true\" Width=\"wide\"/>"
                              "</TGridViewSetting>");
    }
    void ChangeAndSave() override
    {
        TFileOptions::Instance().GetCalendarTaskPaneGridViewSetting().AddColumn(QStringLiteral("grdC_Content"), 210,
                                                                                true, false);
        TFileOptions::Instance().Save();
    }
    void SaveAsItIs() override { TFileOptions::Instance().Save(); }
};

// The contacts' default layout, which every new view of theirs copies.
class ViewKind : public SettingKind
{
public:
    QString Table() const override { return QStringLiteral("T_ViewSetting"); }
    QString Row() const override
    {
        return QStringLiteral("C_InfoTypeID = %1 AND C_ViewSettingType = 4").arg(Type());
    }
    QString ReportedName() const override { return TSpoiltSettings::ViewLayoutName(); }
    void SaveAsItIs() override { Setting().Save(); }
    void Drop() override { m_setting.reset(); }

protected:
    static int Type() { return TContact::StaticInfoClass().GetInfoTypeID(); }
    TViewSetting &Setting()
    {
        if (!m_setting)
            m_setting = TViewSettingSources::Open(Type(), NoneID, vstDefault);
        return *m_setting;
    }

private:
    std::unique_ptr<TViewSetting> m_setting;
};

class ViewGeneralKind : public ViewKind
{
public:
    const char *Name() const override { return "ViewGeneral"; }
    QString Column() const override { return QStringLiteral("C_GeneralViewSetting"); }
    QString InUse() override { return Setting().GetGeneralViewSetting().SaveToXML(); }
    QString Defaults() const override
    {
        return TGeneralViewSetting::DefaultXML(TViewSettingSources::Defaults().GetDefaultGeneralViewSetting(Type()));
    }
    QString BadValue() const override
    {
        return QStringLiteral("<TGeneralViewSetting CommentWidthPercent=\"nan\"/>");
    }
    void ChangeAndSave() override
    {
        Setting().GetGeneralViewSetting().CommentWidthPercent = 40;
        Setting().Save();
    }
};

class ViewGridKind : public ViewKind
{
public:
    const char *Name() const override { return "ViewGrid"; }
    QString Column() const override { return QStringLiteral("C_GridViewSetting"); }
    QString InUse() override { return Setting().GetGridViewSetting().SaveToXML(); }
    QString Defaults() const override
    {
        return TGridViewSetting(TViewSettingSources::Defaults().GetDefaultStretchColumnName(Type())).SaveToXML();
    }
    QString BadValue() const override
    {
        return QStringLiteral("<TGridViewSetting><SortInfo><TFieldSortInfo IsListItem=\"true\" "
                              "SortDirection=\"9\"/></SortInfo></TGridViewSetting>");
    }
    void ChangeAndSave() override
    {
        Setting().GetGridViewSetting().AddColumn(QStringLiteral("grdC_FullName"), 120, true, false);
        Setting().Save();
    }
};

class DesktopNoteKind : public SettingKind
{
public:
    const char *Name() const override { return "DesktopNote"; }
    QString Table() const override { return QStringLiteral("T_StickyNote"); }
    QString Column() const override { return QStringLiteral("C_Settings"); }
    QString Row() const override { return QStringLiteral("1=1"); }
    QString ReportedName() const override { return TSpoiltSettings::DesktopNoteName(); }
    QString InUse() override { return Note().GetSettings().SaveToXML(); }
    QString Defaults() const override { return TStickyNoteSettings().SaveToXML(); }
    QString BadValue() const override
    {
        return QStringLiteral("<TStickyNoteSettings FormUseGradientBackground=\"2\"/>");
    }
    void ChangeAndSave() override
    {
        Note().GetSettings().SetFormTransparency(50);
        Note().Save();
    }
    // The window moved: the note is saved, its settings are not changed.
    void SaveAsItIs() override
    {
        Note().SetFormLeft(Note().GetFormLeft() + 5);
        Note().Save();
    }
    void Drop() override { m_note.reset(); }

private:
    TStickyNote &Note()
    {
        if (!m_note)
            m_note = TStickyNote::Create(NoteID());
        return *m_note;
    }
    static int NoteID()
    {
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(QStringLiteral("SELECT C_ID FROM T_StickyNote"),
                                                                   ckReadOnly);
        rows->GetDataSet().First();
        return rows->GetDataSet().FieldByName(QStringLiteral("C_ID")).AsInteger();
    }

    TDomainObjectPtr<TStickyNote> m_note;
};

enum class Spoilt { CutShort, CutShortThenNULs, NotXml, BadValue };

QString SpoiltText(const SettingKind &kind, Spoilt how)
{
    const QString whole = kind.Defaults();
    switch (how) {
    case Spoilt::CutShort:
        return whole.left(whole.size() * 3 / 5);
    case Spoilt::CutShortThenNULs:
        return whole.left(whole.size() * 3 / 5) + QString(200, QChar(0));
    case Spoilt::NotXml:
        return QString(QChar(0xFFFD)) + QStringLiteral(" settings ") + QChar(1);
    case Spoilt::BadValue:
        return kind.BadValue();
    }
    return {};
}

using KindFactory = std::unique_ptr<SettingKind> (*)();

template <class T>
std::unique_ptr<SettingKind> Make()
{
    return std::make_unique<T>();
}

class SpoiltSettingsTest : public SecretsFileTest
{
protected:
    void SetUp() override
    {
        SecretsFileTest::SetUp();
        // Every kind has its row: a desktop note stands beside the file's own rows.
        auto note = TStickyNote::Create();
        note->FieldByName(TStickyNote::NameFieldName()).SetAsString(QStringLiteral("note"));
        note->Save();
        boxes = std::make_unique<TMsgBoxRecorder>();
    }
    void TearDown() override
    {
        boxes.reset();
        SecretsFileTest::TearDown();
    }

    QString FileName() const { return dir.filePath(QStringLiteral("secrets.hef")); }
    QString Stored(const SettingKind &kind) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(kind.Column(), kind.Table(), kind.Row()))
            .toString();
    }
    // Written behind the program's back: the file options let the file go
    // first, or the close would write their kept row over the text.
    void Store(const SettingKind &kind, const QString &text) const
    {
        TFileOptions::Instance().FileClosing();
        Connection().ExecPrepared(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(kind.Table(), kind.Column(), kind.Row()), {text});
        Reopen();
    }
    void Reopen() const
    {
        THeDBFileBase::Instance()->Close();
        THeDBFileBase::Instance()->OpenFile(FileName(), QString());
    }
    // The messages a return to the event loop shows.
    QStringList Told() const
    {
        QCoreApplication::processEvents();
        return boxes->Texts();
    }

    std::unique_ptr<TMsgBoxRecorder> boxes;
};

class SpoiltSettingTable : public SpoiltSettingsTest,
                           public ::testing::WithParamInterface<std::tuple<KindFactory, Spoilt>>
{
protected:
    void SetUp() override
    {
        SpoiltSettingsTest::SetUp();
        kind = std::get<0>(GetParam())();
        spoilt = SpoiltText(*kind, std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        kind.reset();
        SpoiltSettingsTest::TearDown();
    }

    std::unique_ptr<SettingKind> kind;
    QString spoilt;
};

TEST_P(SpoiltSettingTable, GivesTheDefaultsTellsOnceAndKeepsTheTextUntilChanged)
{
    Store(*kind, spoilt);
    ASSERT_EQ(Stored(*kind), spoilt);

    EXPECT_EQ(kind->InUse(), kind->Defaults());
    kind->Drop();
    EXPECT_EQ(kind->InUse(), kind->Defaults()); // read again in the same open: no second message
    const QStringList told = Told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(kind->ReportedName())) << told.front().toStdString();
    EXPECT_EQ(boxes->Boxes().front().kind, TMsgBoxKind::Warning);

    kind->SaveAsItIs();
    kind->Drop();
    Reopen();
    EXPECT_EQ(Stored(*kind), spoilt);

    kind->InUse();
    EXPECT_EQ(Told().size(), 2); // each open tells again
    kind->ChangeAndSave();
    const QString changed = Stored(*kind);
    EXPECT_NE(changed, spoilt);
    kind->Drop();
    Reopen();
    EXPECT_EQ(kind->InUse(), changed);
    EXPECT_EQ(Told().size(), 2);
}

std::string CaseName(const ::testing::TestParamInfo<SpoiltSettingTable::ParamType> &info)
{
    static const char *const damage[] = {"CutShort", "CutShortThenNULs", "NotXml", "BadValue"};
    return std::string(std::get<0>(info.param)()->Name()) + "_" + damage[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndDamage, SpoiltSettingTable,
    ::testing::Combine(::testing::Values(&Make<FileOptionsKind>, &Make<TaskPaneKind>, &Make<ViewGeneralKind>,
                                         &Make<ViewGridKind>, &Make<DesktopNoteKind>),
                       ::testing::Values(Spoilt::CutShort, Spoilt::CutShortThenNULs, Spoilt::NotXml,
                                         Spoilt::BadValue)),
    &CaseName);

TEST_F(SpoiltSettingsTest, SeveralInOneOpenAreToldInOneMessage)
{
    FileOptionsKind options;
    ViewGridKind grid;
    TFileOptions::Instance().FileClosing();
    for (const SettingKind *kind : std::initializer_list<const SettingKind *>{&options, &grid})
        Exec(QStringLiteral("UPDATE %1 SET %2 = '<cut' WHERE %3").arg(kind->Table(), kind->Column(), kind->Row()));
    Reopen();

    options.InUse();
    grid.InUse();
    const QStringList told = Told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(options.ReportedName()));
    EXPECT_TRUE(told.front().contains(grid.ReportedName()));
}

// A layout copied from a row that does not read is the user's own change:
// the copy gets the defaults, never the spoilt text.
TEST_F(SpoiltSettingsTest, ACopyOfASpoiltDefaultLayoutWritesTheDefaults)
{
    ViewGridKind grid;
    Store(grid, QStringLiteral("<TGridViewSetting><TGridColumnInfo"));
    const int type = TContact::StaticInfoClass().GetInfoTypeID();
    auto all = TViewSettingSources::Open(type, NoneID, vstAllRecords);
    EXPECT_EQ(all->GetGridViewSetting().SaveToXML(), grid.Defaults());
    all->Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_GridViewSetting FROM T_ViewSetting WHERE C_InfoTypeID = %1 AND "
                                    "C_ViewSettingType = 0")
                         .arg(type))
                  .toString(),
              grid.Defaults());
    EXPECT_EQ(Told().size(), 1);
}

} // namespace
