#pragma once
// The value half of a contact's Chinese name rules: the initials indexes
// written to C_FullNameAbbr and C_TitleAbbr, and the split of a typed full name
// at its surname. The contact's name rules read the fields and options, create
// the services the options name (and free them after the one computation), and
// write back what these return.

#include <QString>

class TAbbrArithmetic;
class TSurnameManager;

// The contact fields the initials are made from.
struct TContactNameValues
{
    QString FullName;
    QString FirstName;
    QString MiddleName;
    QString LastName;
    int FullNameOrder = 0; // TFullNameOrder, 0..10
};

struct TSurnameSplit
{
    QString Surname;   // goes to C_LastName
    QString FirstName; // goes to C_FirstName; C_MiddleName is cleared
};

class TContactInitials
{
public:
    // C_FullNameAbbr: ";" before each entry and one closing ";" (";CSWJ;ZSWJ;"),
    // so that a search for ";" + typed initials matches from the start of an
    // entry. Empty for a single-byte name or when the services are missing.
    static QString MakeFullNameAbbr(const TContactNameValues &name, const TAbbrArithmetic *abbreviation,
                                    const TSurnameManager *surnames);
    // C_TitleAbbr: ";" + initials + ";" for a double-byte title, else empty.
    static QString MakeTitleAbbr(const QString &title, const TAbbrArithmetic *abbreviation);

    // Splits a double-byte full name without delimiters at the longest surname
    // the manager knows: at the start for surname-first orders, at the end for
    // the others; without a match (or a manager) the first or last character.
    // Orders outside 1..10 give an empty split. `order` is already resolved
    // from the options. Characters are code points.
    static TSurnameSplit SplitBySurname(const QString &fullName, int order, const TSurnameManager *surnames);

    // Every character in 32..126.
    static bool IsSingleByte(const QString &text);
    // Orders 2-4 and 7-9 write the last name (surname) first.
    static bool IsSurnameFirstOrder(int order);
    static bool IsValidFullNameOrder(int order);
};
