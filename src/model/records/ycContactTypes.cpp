/*
 * Turns the stored numbers of the contact enumerations into captions, one at a time or as a list
 * for a combo box. Each caption table is indexed by the value itself, and both forms read the same
 * table, so they cannot disagree. The texts are only marked for translation in the tables and are
 * translated at each call, so they follow the language installed at that moment. Gender has two
 * words instead of a table and can also be parsed back from text.
 */
#include "ycContactTypes.h"

#include "util/ycException.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// Must equal the context written in every QT_TRANSLATE_NOOP here: Qt looks a text up by context
// and source together, and a mismatch would show the English text.
const char *const Context = "TContactTypesUtils";

// The position is the TFullNameOrder value, so entries may not be reordered. Orders 6 to 10 repeat
// 1 to 5 without the blanks: 7 is 2 written tight.
const char *const FullNameOrderCaptions[] = {
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Other"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[First Name] [Middle Name] [Last Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name] [First Name] [Middle Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name], [First Name] [Middle Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name] [First Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[First Name] [Last Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[First Name][Middle Name][Last Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name][First Name][Middle Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name],[First Name][Middle Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Last Name][First Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[First Name][Last Name]"),
};

const char *const TitleOrderCaptions[] = {
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Other"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Full Name"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Company Name"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Full Name], [Company Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "[Company Name], [Full Name]"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Nickname"),
};

const char *const EnterNameKindCaptions[] = {
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Enter First and Last Name"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Enter Full Name"),
};

const char *const EnterPartialNameOrderCaptions[] = {
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Enter First Name, then Last Name"),
    QT_TRANSLATE_NOOP("TContactTypesUtils", "Enter Last Name, then First Name"),
};

const char *const Male = QT_TRANSLATE_NOOP("TContactTypesUtils", "Male");
const char *const Female = QT_TRANSLATE_NOOP("TContactTypesUtils", "Female");

QString Tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// N comes from the table, so the range check follows its length: the eleven full name captions
// accept 0 to 10, and 11 fails the assertion.
template <std::size_t N>
QString CaptionOf(const char *const (&captions)[N], int value)
{
    YC_ASSERT(value >= 0 && value < int(N));
    return Tr(captions[value]);
}

template <std::size_t N>
void FillCaptions(const char *const (&captions)[N], TCaptionList &list)
{
    // Filled aside and moved in at the end, so the caller's list stays as it was until every
    // caption is ready, and its old items are dropped rather than appended to.
    TCaptionList filled;
    filled.reserve(int(N));
    for (int value = 0; value < int(N); ++value)
        filled.append({Tr(captions[value]), value});
    list = std::move(filled);
}

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString TContactTypesUtils::GetFullNameOrderText(int order)
{
    return CaptionOf(FullNameOrderCaptions, order);
}

QString TContactTypesUtils::GetContactTitleOrderText(int order)
{
    return CaptionOf(TitleOrderCaptions, order);
}

QString TContactTypesUtils::GetEnterContactNameKindText(int kind)
{
    return CaptionOf(EnterNameKindCaptions, kind);
}

QString TContactTypesUtils::GetEnterPartialNameOrderText(int order)
{
    return CaptionOf(EnterPartialNameOrderCaptions, order);
}

void TContactTypesUtils::FillFullNameOrders(TCaptionList &list)
{
    FillCaptions(FullNameOrderCaptions, list);
}

void TContactTypesUtils::FillContactTitleOrders(TCaptionList &list)
{
    FillCaptions(TitleOrderCaptions, list);
}

void TContactTypesUtils::FillEnterContactNameKinds(TCaptionList &list)
{
    FillCaptions(EnterNameKindCaptions, list);
}

void TContactTypesUtils::FillEnterPartialNameOrders(TCaptionList &list)
{
    FillCaptions(EnterPartialNameOrderCaptions, list);
}

int TContactTypesUtils::ValueOfItem(const TCaptionList &list, int index)
{
    YC_ASSERT(index >= 0 && index < list.size());
    return list.at(index).value;
}

// Searches instead of using the value as the index, so it also works for a list that is filtered
// or reordered. The first match wins. Check for -1 before passing the result to ValueOfItem, which
// asserts on it.
int TContactTypesUtils::IndexOfValue(const TCaptionList &list, int value)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).value == value)
            return i;
    return -1;
}

// Unlike the order captions, a number outside the enumeration is no assertion failure here; it
// gives the same empty text as cgUnspecified.
QString TContactTypesUtils::GetGenderText(int gender)
{
    switch (gender) {
    case cgMale: return Tr(Male);
    case cgFemale: return Tr(Female);
    default: return {};
    }
}

bool TContactTypesUtils::IsValidGender(int value)
{
    return value == cgMale || value == cgFemale || value == cgUnspecified;
}

// The whole text must match and nothing is trimmed: "f" gives 1, but "Male" followed by a blank
// gives 2. The English words are tried beside the translated ones so that English data still reads
// under a translated interface.
int TContactTypesUtils::ParseGender(const QString &text)
{
    if (SameText(text, Tr(Male)) || SameText(text, QLatin1String(Male)) || SameText(text, QStringLiteral("M")))
        return cgMale;
    if (SameText(text, Tr(Female)) || SameText(text, QLatin1String(Female)) || SameText(text, QStringLiteral("F")))
        return cgFemale;
    return cgUnspecified;
}
