/*
 * Builds the validation rules when a schema object is constructed. The constructor walks
 * FieldRules, adds each table at its first row and gives it one field per row, then puts
 * uniqueness rules on folders and categories. The order matters, as the uniqueness rules look up
 * tables that the walk has created.
 */
#include "HeDataSchema.h"

#include "util/ycFormat.h"

namespace {

struct TFieldRule
{
    const char *table;
    const char *column;
    TycSchemaDataType type;
    bool required;
    int size;
    const char *displayName; // nullptr: the column name
};

// Passwords are kept to 127 characters so that their scrambled form still
// fits the 255 characters of the column.
const TFieldRule FieldRules[] = {
    // table             column                 type           req.   size  display name
    {"T_Folder",       "C_InfoTypeID",       sdtInteger,  true,  0,   nullptr},
    {"T_Folder",       "C_ParentID",         sdtInteger,  false, 0,   nullptr},
    {"T_Folder",       "C_Name",             sdtString,   true,  0,   "Name"},
    {"T_Category",     "C_InfoTypeID",       sdtInteger,  true,  0,   nullptr},
    {"T_Category",     "C_Name",             sdtString,   true,  0,   "Name"},
    {"T_Event",        "C_StartTime",        sdtDateTime, true,  0,   "Start Time"},
    {"T_Event",        "C_EndTime",          sdtDateTime, true,  0,   "End Time"},
    {"T_EventItem",    "C_StartTime",        sdtDateTime, true,  0,   "Start Time"},
    {"T_EventItem",    "C_EndTime",          sdtDateTime, true,  0,   "End Time"},
    {"T_Password",     "C_Password",         sdtString,   false, 127, "Password"},
    {"T_SoftRegCode",  "C_RegCode",          sdtString,   false, 127, "Registration Code"},
    {"T_EmailAccount", "C_IncomingPassword", sdtString,   false, 127, "Incoming Server Password"},
    {"T_EmailAccount", "C_OutgoingPassword", sdtString,   false, 127, "Outgoing Server Password"},
    {"T_FTPAccount",   "C_Password",         sdtString,   false, 127, "Password"},
    {"T_FavoriteURL",  "C_Password",         sdtString,   false, 127, "Password"},
};

} // namespace

THeDataSchema::THeDataSchema() : TycDataSchema(QStringLiteral("T_"), QStringLiteral("C_"))
{
    for (const TFieldRule &rule : FieldRules) {
        const QString table = QLatin1String(rule.table);
        // Rows of one table share its definition: the first T_Folder row adds the table, the next
        // two find it. The rows of a table need not stand together.
        TycTableDef *def = FindTable(table);
        if (!def)
            def = AddTable(table);
        // Without a display name the column name is used, so C_ParentID keeps that name while
        // C_StartTime becomes "Start Time".
        const QString column = QLatin1String(rule.column);
        def->AddField(new TycFieldDef(column, rule.displayName ? QString::fromLatin1(rule.displayName) : column,
                                      rule.type, rule.required, rule.size));
    }
    // Sibling folders and the categories of one record type have distinct names;
    // the message names the field as the user knows it.
    const QString duplicateName = FormatArgs(QStringLiteral("%0:s cannot be duplicate!"), QStringLiteral("Name"));
    // The result of FindTable() is used directly, so FieldRules must keep at least one row for
    // T_Folder and one for T_Category.
    FindTable(QStringLiteral("T_Folder"))
        ->AddUnique({QStringLiteral("C_InfoTypeID"), QStringLiteral("C_ParentID"), QStringLiteral("C_Name")},
                    QStringLiteral("C_Name"), duplicateName);
    // Two categories may share a name if their C_InfoTypeID differs; a folder name may also recur
    // under another C_ParentID.
    FindTable(QStringLiteral("T_Category"))
        ->AddUnique({QStringLiteral("C_InfoTypeID"), QStringLiteral("C_Name")}, QStringLiteral("C_Name"), duplicateName);
}
