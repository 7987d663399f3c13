#pragma once
// The small enumerations of contacts (name and title orders, how names are
// entered, gender) with their captions, for editors, options pages, import
// and export.

#include <QList>
#include <QString>

// How C_FullName is composed from the name parts (stored as a byte).
enum TFullNameOrder {
    fnoOther = 0,             // typed by hand
    fnoFirstMiddleLast = 1,   // "Ann Mary Lee"
    fnoLastFirstMiddle = 2,   // "Lee Ann Mary"
    fnoLastCommaFirstMiddle = 3,
    fnoLastFirst = 4,
    fnoFirstLast = 5,
    fnoFirstMiddleLastTight = 6,
    fnoLastFirstMiddleTight = 7, // "王小明"
    fnoLastCommaFirstMiddleTight = 8,
    fnoLastFirstTight = 9,
    fnoFirstLastTight = 10,
};
inline constexpr int FullNameOrderCount = 11;

// How C_Title ("Display as") is composed.
enum TContactTitleOrder {
    ctoOther = 0,
    ctoFullName = 1,
    ctoCompany = 2,
    ctoFullNameCompany = 3,
    ctoCompanyFullName = 4,
    ctoNickname = 5,
};
inline constexpr int ContactTitleOrderCount = 6;

enum TEnterContactNameKind { enkFirstAndLastName = 0, enkFullName = 1 };
enum TEnterPartialNameOrder { epnFirstThenLast = 0, epnLastThenFirst = 1 };

enum TContactGender { cgMale = 0, cgFemale = 1, cgUnspecified = 2 };

// Which address is the mailing address (C_MailingAddressType).
enum TMailingAddressType { matBusiness = 0, matHome = 1, matNone = 3 };

// A caption with the value it stands for, in value order: what a combo box
// or list of choices is filled with.
struct TCaptionItem
{
    QString caption;
    int value = 0;
    bool operator==(const TCaptionItem &) const = default;
};
using TCaptionList = QList<TCaptionItem>;

class TContactTypesUtils
{
public:
    // Captions of one value; a value outside the enumeration is an internal
    // error (assertion).
    static QString GetFullNameOrderText(int order);
    static QString GetContactTitleOrderText(int order);
    static QString GetEnterContactNameKindText(int kind);
    static QString GetEnterPartialNameOrderText(int order);

    // The list is replaced by every caption in value order.
    static void FillFullNameOrders(TCaptionList &list);
    static void FillContactTitleOrders(TCaptionList &list);
    static void FillEnterContactNameKinds(TCaptionList &list);
    static void FillEnterPartialNameOrders(TCaptionList &list);

    // The value of a list item (assertion outside the list), and the index of
    // a value (-1 when it is not in the list).
    static int ValueOfItem(const TCaptionList &list, int index);
    static int IndexOfValue(const TCaptionList &list, int value);

    // "Male" for 0, "Female" for 1, empty otherwise.
    static QString GetGenderText(int gender);
    static bool IsValidGender(int value);
    // Male, female or (for anything else) unspecified; the translated words,
    // the English words and M / F are understood, without regard to case.
    static int ParseGender(const QString &text);

    static bool IsValidFullNameOrder(int order) { return order >= 1 && order < FullNameOrderCount; }
    static bool IsValidTitleOrder(int order) { return order >= 1 && order < ContactTitleOrderCount; }
};
