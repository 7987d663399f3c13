/*
 * Gives the column names one shared spelling, so that a mistyped constant fails to compile where a
 * mistyped string would fail only at run time. The strings themselves are not checked against the
 * table, so renaming a column means changing its text here as well.
 */
#pragma once
// Column names of T_Contact that the contact's own rules read and write.

#include <QString>

struct TContactColumns
{
    // Static inline lets the header define the strings itself: all units that include it share one
    // object per name, and no source file has to define them. QStringLiteral builds the text data
    // at compile time, so copying a name into a call does not copy its characters.
    static inline const QString FirstName = QStringLiteral("C_FirstName");
    static inline const QString MiddleName = QStringLiteral("C_MiddleName");
    static inline const QString LastName = QStringLiteral("C_LastName");
    static inline const QString Nickname = QStringLiteral("C_Nickname");
    static inline const QString FullName = QStringLiteral("C_FullName");
    static inline const QString FullNameOrder = QStringLiteral("C_FullNameOrder");
    static inline const QString FullNameAbbr = QStringLiteral("C_FullNameAbbr");
    static inline const QString Title = QStringLiteral("C_Title");
    static inline const QString TitleOrder = QStringLiteral("C_TitleOrder");
    static inline const QString TitleAbbr = QStringLiteral("C_TitleAbbr");
    static inline const QString Company = QStringLiteral("C_Company");
    static inline const QString Email = QStringLiteral("C_Email");
    static inline const QString Gender = QStringLiteral("C_Gender");
    // Birthday and anniversary follow the same pattern: a date column, a calendar id column and a
    // remind column.
    static inline const QString Birthday = QStringLiteral("C_Birthday");
    static inline const QString BirthdayCalendarID = QStringLiteral("C_BirthdayCalendarID");
    static inline const QString RemindBirthday = QStringLiteral("C_RemindBirthday");
    static inline const QString Anniversary = QStringLiteral("C_Anniversary");
    static inline const QString AnniversaryCalendarID = QStringLiteral("C_AnniversaryCalendarID");
    static inline const QString RemindAnniversary = QStringLiteral("C_RemindAnniversary");
    static inline const QString MailingAddressType = QStringLiteral("C_MailingAddressType");
    static inline const QString HomeCountry = QStringLiteral("C_HomeCountry");
    static inline const QString BusinessCountry = QStringLiteral("C_BusinessCountry");
    static inline const QString Comment = QStringLiteral("C_Comment");
};
