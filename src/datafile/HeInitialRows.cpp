/*
 * Writes the first rows of a new data file through SQL on an open connection. Insert() fetches the
 * calendar kinds and record types from the provider it is given, checks them, and then fills the
 * tables one after another, with ids counted from 1. Instance() hands out the registered provider
 * or an empty default. The INSERT statements name no columns, so their values must follow the
 * column order of the tables.
 */
#include "HeInitialRows.h"

#include "HeDBFileBase.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

namespace {

std::unique_ptr<THeInitialRowsProvider> &Registered()
{
    // Created on first use, so a provider can be registered even from a static initialiser
    // elsewhere.
    static std::unique_ptr<THeInitialRowsProvider> provider;
    return provider;
}

// Empty settings XML is stored as NULL: "no settings yet".
QString TextOrNull(const TycConnectionBase &connection, const QString &text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : connection.StrToSQL(text);
}

void InsertCommon(TycConnectionBase &c)
{
    // All values go into a single arg() call, which does not look for placeholders in text already
    // put in. %5 appears twice, so the last two columns both start as false.
    c.ExecSQL(QStringLiteral("INSERT INTO T_Common VALUES (1, %1, %2, %3, %4, %5, %5)")
                  .arg(c.StrToSQL(QLatin1String(THeDBFileBase::FileFlag)), c.IntToSQL(THeDBFileBase::MajorVersion),
                       c.IntToSQL(THeDBFileBase::MinorVersion), c.IntToSQL(THeDBFileBase::RevisionVersion),
                       c.BoolToSQL(false)));
}

void InsertFileOptions(TycConnectionBase &c, const THeInitialRowsProvider &provider)
{
    c.ExecSQL(QStringLiteral("INSERT INTO T_FileOptions VALUES (1, NULL, %1)")
                  .arg(TextOrNull(c, provider.CalendarTaskPaneGridViewSetting())));
}

void InsertCalendars(TycConnectionBase &c, const std::vector<THeCalendarKindRow> &kinds)
{
    int id = 0;
    for (const THeCalendarKindRow &kind : kinds)
        c.ExecSQL(QStringLiteral("INSERT INTO T_Calendar VALUES (%1, %2, %3, %4)")
                      .arg(c.IntToSQL(++id), c.StrToSQL(kind.guid), c.StrToSQL(kind.name),
                           c.BoolToSQL(kind.isDefault)));
}

// Per record type: its row, its root folder and its view setting, all with
// the type's position as id.
void InsertRecordType(TycConnectionBase &c, int id, const THeRecordTypeRow &type, TDateTime now,
                      const THeInitialRowsProvider &provider)
{
    // The type row goes in first, as the folder and the view setting carry its id. The third type,
    // for example, gets type row 3, root folder 3 with a NULL parent, and view setting 3.
    const QString i = c.IntToSQL(id);
    const QString time = c.DateTimeToSQL(now);
    c.ExecSQL(QStringLiteral("INSERT INTO T_InfoType VALUES (%1, %2)").arg(i, c.StrToSQL(type.guid)));
    c.ExecSQL(QStringLiteral("INSERT INTO T_Folder VALUES (%1, %2, %2, NULL, %1, %1, %3)")
                  .arg(i, time, c.StrToSQL(type.pluralName)));
    c.ExecSQL(QStringLiteral("INSERT INTO T_ViewSetting VALUES (%1, %1, NULL, 4, %2, %3)")
                  .arg(i, TextOrNull(c, provider.GeneralViewSetting(type.guid)),
                       TextOrNull(c, provider.GridViewSetting(type.guid))));
}

void InsertLabels(TycConnectionBase &c, const THeInitialRowsProvider &provider)
{
    for (const char *table : {"T_EventLabel", "T_TaskLabel"}) {
        const bool events = qstrcmp(table, "T_EventLabel") == 0;
        for (int type = 0; type < THeInitialRows::LabelCount; type++) {
            const QString name = events ? provider.EventLabelName(type) : provider.TaskLabelName(type);
            // Ids start at 1 and label types at 0: type 0 has id 1, type 10 has id 11.
            c.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4, %5)")
                          .arg(QLatin1String(table), c.IntToSQL(type + 1), c.StrToSQL(name), c.IntToSQL(type),
                               c.IntToSQL(THeInitialRows::LabelColor(type))));
        }
    }
}

} // namespace

void THeInitialRowsProvider::Register(std::unique_ptr<THeInitialRowsProvider> provider)
{
    Registered() = std::move(provider);
}

const THeInitialRowsProvider &THeInitialRowsProvider::Instance()
{
    static const THeInitialRowsProvider empty;
    const auto &registered = Registered();
    // The reference lasts until the next Register(), which destroys the provider it replaces. The
    // empty default gives no kinds or types, so it does not meet the assertions in Insert().
    return registered ? *registered : empty;
}

void THeInitialRows::Insert(TycConnectionBase &connection, const THeInitialRowsProvider &provider)
{
    const std::vector<THeCalendarKindRow> kinds = provider.CalendarKinds();
    const std::vector<THeRecordTypeRow> types = provider.RecordTypes();
    YC_ASSERT(!kinds.empty());
    YC_ASSERT(!types.empty());
    InsertCommon(connection);
    InsertFileOptions(connection, provider);
    InsertCalendars(connection, kinds);
    // Taken once, so that all root folders carry the same time.
    const TDateTime now = Now();
    int id = 0;
    for (const THeRecordTypeRow &type : types)
        InsertRecordType(connection, ++id, type, now, provider);
    InsertLabels(connection, provider);
}
