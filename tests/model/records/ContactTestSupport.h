/*
 * Gives each contact test its own database and clears the shared state afterwards. SetUp first
 * registers the key generator, file class, record model, starting rows and contact mapper, and
 * then creates the file, which is built from them; registering later would be too late. The
 * helpers run SQL on the connection of that same file, so tests can look behind the record objects
 * or change rows without them.
 */
#pragma once
// A temporary data file with the record model registered, a Gregorian
// calendar row for the contacts' dates, and the user's options in a
// temporary home folder.

#include "Contact.h"
#include "HeSQLiteDBFile.h"
#include "OptionsTestSupport.h"
#include "ycContactMapper.h"
#include "util/ycIniFile.h"
#include "domain/ycKeyGenerator.h"
#include "ycOptions.h"
#include "ycRecordModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// New files get the two calendars the contacts' dates may recur in.
class TContactTestRowsProvider : public TRecordInitialRowsProvider
{
public:
    // The order matters: Gregorian comes first and gets ID 1, as SetUp checks, and the ID
    // constants of the fixture rely on it.
    std::vector<THeCalendarKindRow> CalendarKinds() const override
    {
        return {{QStringLiteral("{A0000000-0000-0000-0000-000000000001}"), QStringLiteral("Gregorian"), true},
                {QStringLiteral("{A0000000-0000-0000-0000-000000000002}"), QStringLiteral("Lunar"), false}};
    }
};

class ContactFileTest : public ::testing::Test
{
protected:
    static constexpr int GregorianID = 1;
    static constexpr int LunarID = 2;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Drops options left from before, so that the next Instance call starts with this test's
        // home folder.
        TOptions::FreeInstance();
        TKeyGeneratorBase::RegisterClass<TKeyGenerator>();
        THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
        TRecordModel::Register();
        THeInitialRowsProvider::Register(std::make_unique<TContactTestRowsProvider>());
        TMapperRegistry::Register<TContactMapper>(TContact::StaticClassName());
        THeDBFileBase::Instance()->CreateAndOpen(home.filePath(QStringLiteral("contacts.hef")), QString());
        ASSERT_EQ(Count(QStringLiteral("T_Calendar"), QStringLiteral("C_IsGregorianCalendar = 1 AND C_ID = 1")), 1);
    }

    void TearDown() override
    {
        THeDBFileBase::FreeInstance();
        TOptions::FreeInstance();
        // Both hooks are static, so a provider or listener left in place would act on the next
        // test's contacts.
        TContact::SetDefaultCalendarIDProvider({});
        TContactMapper::SetReminderEvents(nullptr);
    }

    TycConnectionBase &Connection() { return *THeDBFileBase::Instance()->GetConnection(); }
    void Exec(const QString &sql) { Connection().ExecSQL(sql); }
    // Reads the first column of the result, so the SQL must put the wanted value there.
    QVariant ValueOf(const QString &sql) { return Connection().OpenQuery(sql, ckReadOnly)->GetDataSet().Field(0).Value(); }
    int Count(const QString &table, const QString &condition)
    {
        return ValueOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)).toInt();
    }

    // The options of a Chinese installation: names entered whole, surname
    // first, with the Chinese surname list and initials.
    void UseChineseNames()
    {
        TOptions &options = TOptions::Instance();
        options.SetEnterContactNameKind(1);
        options.SetDefaultFullNameOrder(7);
        options.SetDefaultEngFullNameOrder(1);
        // These two entries are written straight into the options file, under the name the options
        // object itself gives.
        TycIniFile ini(options.FileName());
        ini.WriteString(QStringLiteral("Contact"), QStringLiteral("SurnameManager"),
                        QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}"));
        ini.WriteString(QStringLiteral("Contact"), QStringLiteral("AbbrArithmetic"),
                        QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}"));
    }

    // Takes over the contact, saves it and returns a second object loaded by its ID, so that
    // checks see the stored values.
    TContact::TPtr Saved(TContact::TPtr contact)
    {
        contact->Save();
        return TContact::Create(contact->GetID());
    }

    QTemporaryDir home;
    // Must be declared after home, whose path it needs: members are initialized in order of
    // declaration.
    ScopedEnv homeVariable{"QUORVANE_HOME", home.path()};
};
