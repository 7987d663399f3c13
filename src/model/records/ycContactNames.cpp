/*
 * Keeps a contact's full name, name parts, title, orders and initials consistent with one another.
 * TContactFullNameMgr composes a full name from its parts, detects which order a typed name
 * follows and splits it into parts again; TContactTitleMgr composes and detects titles in the same
 * way. Detection has no parser: it composes the candidates and compares the texts, so both
 * directions rest on ComposeInOrder. Both classes reach the contact through IContactNameFields and
 * take their settings from TContactNameOptions, which reads each one on first use. Splitting and
 * the initials read the stored order, so detection has to come before them.
 */
#include "ycContactNames.h"

#include "ycContactColumns.h"
#include "ycContactInitials.h"
#include "ycContactTypes.h"
#include "domain/ycDomainBase.h"
#include "ycOptions.h"
#include "ycSurnames.h"

namespace {

using C = TContactColumns;

// The parts of each full-name order: F first, M middle, L last, C the comma
// form of the first name ("," + first, written right after the last name).
struct TOrderParts
{
    const char *parts;
    // Joins the parts without blanks, except where two ASCII letters or digits would meet: a tight
    // "FL" still gives "Ann Lee".
    bool tight;
};

// Indexed by the order number, so a row must stay at its own place; rows 6 to 10 repeat 1 to 5 in
// tight form. An order added without a row would leave parts null, and ComposeInOrder reads
// through that pointer.
const TOrderParts OrderParts[FullNameOrderCount] = {
    {"", false},    // 0 other: typed by hand
    {"FML", false}, // 1
    {"LFM", false}, // 2
    {"LCM", false}, // 3
    {"LF", false},  // 4
    {"FL", false},  // 5
    {"FML", true},  // 6
    {"LFM", true},  // 7
    {"LCM", true},  // 8
    {"LF", true},   // 9
    {"FL", true},   // 10
};

bool IsAsciiAlphanumeric(QChar c)
{
    // Limited to ASCII on purpose: QChar's own letter test also accepts Chinese characters, which
    // would put blanks into tight Chinese names.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool IsDelimiter(QChar c)
{
    return c == u' ' || c == u',';
}

// Orders that write the three parts keep up to three pieces; the others two.
int MaxPiecesOf(int order)
{
    // The caller has already limited the order to valid values, so the open-ended test for 9 and
    // above means the tight two-part orders.
    return (order >= 4 && order <= 5) || order >= 9 ? 2 : 3;
}

// Cuts at blanks and commas, dropping empty pieces; the last piece allowed
// keeps the rest of the text ("Lee ,Ann Mary Jo" in three: Lee, Ann, Mary Jo).
QStringList CutAtDelimiters(const QString &text, int maxPieces)
{
    QStringList pieces;
    qsizetype pos = 0;
    while (pieces.size() < maxPieces) {
        while (pos < text.size() && IsDelimiter(text.at(pos)))
            ++pos;
        // Only delimiters were left, so there can be fewer pieces than allowed: "Lee Ann " in
        // three gives two, and a text of blanks gives none.
        if (pos >= text.size())
            break;
        // The last piece runs to the end of the text, inner delimiters included: "Ann Mary Lee" in
        // two gives "Ann" and "Mary Lee".
        if (pieces.size() == maxPieces - 1) {
            // A blank typed after the last word is no part of the name.
            QString rest = text.mid(pos);
            while (rest.endsWith(u' '))
                rest.chop(1);
            pieces.append(rest);
            break;
        }
        qsizetype end = pos;
        while (end < text.size() && !IsDelimiter(text.at(end)))
            ++end;
        pieces.append(text.mid(pos, end - pos));
        pos = end;
    }
    return pieces;
}

void AddChoice(QStringList &choices, const QString &text)
{
    // The first occurrence keeps its place, so a default added before the loop stays at the top of
    // the list.
    if (!text.isEmpty() && !choices.contains(text))
        choices.append(text);
}

} // namespace

// --- TContactNameFieldsOf -----------------------------------------------------------

QString TContactNameFieldsOf::GetText(const QString &column) const
{
    return m_object.FieldByName(column).AsString();
}

void TContactNameFieldsOf::SetText(const QString &column, const QString &value)
{
    TField &field = m_object.FieldByName(column);
    // Writing only a different value keeps a recomputed but equal text from starting another round
    // of change handlers.
    if (field.AsString() != value)
        field.SetAsString(value);
}

int TContactNameFieldsOf::GetOrder(const QString &column) const
{
    const TField &field = m_object.FieldByName(column);
    // A field that was never set counts as order 0, the same as a name typed by hand.
    return field.IsNull() ? 0 : field.AsInteger();
}

void TContactNameFieldsOf::SetOrder(const QString &column, int value)
{
    TField &field = m_object.FieldByName(column);
    // Null is tested separately because it would read as 0: setting 0 on a null field must still
    // store it.
    if (field.IsNull() || field.AsInteger() != value)
        field.SetAsInteger(value);
}

// --- TContactNameOptions ------------------------------------------------------------

TContactNameOptions TContactNameOptions::Current()
{
    // Only binds the source; no option is read until one of the getters asks for it.
    return TContactNameOptions(TOptions::Instance());
}

template <typename T, typename Getter>
T TContactNameOptions::Read(std::optional<T> &cache, Getter getter) const
{
    // The first answer is kept for the life of this object, so a later change of the options does
    // not reach it. Without a source the result is T(), which is 0 or an empty string; for the
    // full-name orders 0 is not a valid order and so means that there is no default.
    if (!cache)
        cache = m_source ? (m_source->*getter)() : T();
    return *cache;
}

int TContactNameOptions::DefaultFullNameOrder() const
{
    return Read(m_defaultFullNameOrder, &TOptions::GetDefaultFullNameOrder);
}

int TContactNameOptions::DefaultEngFullNameOrder() const
{
    return Read(m_defaultEngFullNameOrder, &TOptions::GetDefaultEngFullNameOrder);
}

int TContactNameOptions::EnterContactNameKind() const
{
    return Read(m_enterContactNameKind, &TOptions::GetEnterContactNameKind);
}

int TContactNameOptions::DefaultContactTitleOrder() const
{
    return Read(m_defaultContactTitleOrder, &TOptions::GetDefaultContactTitleOrder);
}

QString TContactNameOptions::SurnameManager() const
{
    return Read(m_surnameManager, &TOptions::GetSurnameManager);
}

QString TContactNameOptions::AbbrArithmetic() const
{
    return Read(m_abbrArithmetic, &TOptions::GetAbbrArithmetic);
}

TContactNameOptions &TContactNameOptions::SetDefaultFullNameOrder(int value)
{
    // Fills the cache that Read looks at first, so the source is never asked for this value. The
    // other setters work the same way, and returning the object lets the calls be chained.
    m_defaultFullNameOrder = value;
    return *this;
}

TContactNameOptions &TContactNameOptions::SetDefaultEngFullNameOrder(int value)
{
    m_defaultEngFullNameOrder = value;
    return *this;
}

TContactNameOptions &TContactNameOptions::SetEnterContactNameKind(int value)
{
    m_enterContactNameKind = value;
    return *this;
}

TContactNameOptions &TContactNameOptions::SetDefaultContactTitleOrder(int value)
{
    m_defaultContactTitleOrder = value;
    return *this;
}

TContactNameOptions &TContactNameOptions::SetSurnameManager(const QString &guid)
{
    m_surnameManager = guid;
    return *this;
}

TContactNameOptions &TContactNameOptions::SetAbbrArithmetic(const QString &guid)
{
    m_abbrArithmetic = guid;
    return *this;
}

// --- TContactFullNameMgr: composing ----------------------------------------------------

TContactFullNameMgr::TContactFullNameMgr(IContactNameFields &contact, TContactNameOptions options)
    : m_contact(contact), m_options(std::move(options))
{
}

void TContactFullNameMgr::AppendPart(QString &text, const QString &part, bool tight)
{
    if (part.isEmpty())
        return;
    // Loose orders always put a blank between parts. Tight ones do so only between ASCII letters
    // or digits: "Ann" and "Lee" become "Ann Lee", two Chinese parts join directly, and ",Ann"
    // follows "Lee" without a blank because it starts with a comma.
    if (!text.isEmpty() && (!tight || (IsAsciiAlphanumeric(text.back()) && IsAsciiAlphanumeric(part.front()))))
        text += u' ';
    text += part;
}

QString TContactFullNameMgr::ComposeInOrder(const QString &first, const QString &middle, const QString &last,
                                            int order)
{
    // Also guards the table lookup below, which uses the order as its index.
    if (!TContactTypesUtils::IsValidFullNameOrder(order))
        return {};
    const TOrderParts &row = OrderParts[order];
    QString text;
    // Order 3 with Ann, Mary and Lee grows from "Lee" to "Lee ,Ann" to "Lee ,Ann Mary". Without a
    // last name the comma is left out and the result is "Ann Mary".
    for (const char *part = row.parts; *part; ++part) {
        switch (*part) {
        case 'F': AppendPart(text, first, row.tight); break;
        case 'M': AppendPart(text, middle, row.tight); break;
        case 'L': AppendPart(text, last, row.tight); break;
        case 'C':
            // The comma belongs to the first name: "Lee ,Ann" with blanks, "Lee,Ann" tight.
            AppendPart(text, !last.isEmpty() && !first.isEmpty() ? u',' + first : first, row.tight);
            break;
        }
    }
    return text;
}

QString TContactFullNameMgr::ComposeInOrder(int order) const
{
    return ComposeInOrder(m_contact.GetText(C::FirstName), m_contact.GetText(C::MiddleName),
                          m_contact.GetText(C::LastName), order);
}

void TContactFullNameMgr::ComposeFullName()
{
    const QString first = m_contact.GetText(C::FirstName);
    const QString middle = m_contact.GetText(C::MiddleName);
    const QString last = m_contact.GetText(C::LastName);
    // Clearing the last remaining part clears the full name too. This is settled before the order
    // is looked at, so it works without a valid order.
    if (first.isEmpty() && middle.isEmpty() && last.isEmpty()) {
        m_contact.SetText(C::FullName, QString());
        return;
    }
    int order = m_contact.GetOrder(C::FullNameOrder);
    if (!TContactTypesUtils::IsValidFullNameOrder(order)) {
        // The joining blanks lie within the single-byte range and do not affect the test; one
        // Chinese character in any part is enough to choose the standard default.
        const bool latin = TContactInitials::IsSingleByte(first + u' ' + middle + u' ' + last);
        order = latin ? m_options.DefaultEngFullNameOrder() : m_options.DefaultFullNameOrder();
        // With no default order either, the full name stays as typed: there
        // is nothing to compose it in, and wiping it would lose the user's text.
        if (!TContactTypesUtils::IsValidFullNameOrder(order))
            return;
        // Stored so that the next run composes in the same order without consulting the defaults
        // again.
        m_contact.SetOrder(C::FullNameOrder, order);
    }
    m_contact.SetText(C::FullName, ComposeInOrder(first, middle, last, order));
}

void TContactFullNameMgr::DetectFullNameOrder()
{
    // The name is compared with the parts the contact holds at this moment, which for a freshly
    // typed name are those from before the split. A new name over old parts therefore usually
    // matches nothing and becomes fnoOther, and the split then falls back on a default order.
    const QString fullName = m_contact.GetText(C::FullName);
    if (fullName.isEmpty())
        return;
    const int english = m_options.DefaultEngFullNameOrder();
    const int standard = m_options.DefaultFullNameOrder();
    int order = fnoOther;
    // The defaults go first because several orders can give the same text. With only a first and a
    // last name, orders 1 and 5 both give "Ann Lee"; the plain search would stop at 1 even where 5
    // is the default.
    if (TContactInitials::IsSingleByte(fullName) && TContactTypesUtils::IsValidFullNameOrder(english)
        && ComposeInOrder(english) == fullName)
        order = english;
    else if (TContactTypesUtils::IsValidFullNameOrder(standard) && ComposeInOrder(standard) == fullName)
        order = standard;
    else
        for (int candidate = 1; candidate < FullNameOrderCount && order == fnoOther; ++candidate)
            if (ComposeInOrder(candidate) == fullName)
                order = candidate;
    m_contact.SetOrder(C::FullNameOrder, order);
}

QStringList TContactFullNameMgr::FullNameChoices() const
{
    QStringList choices;
    // The default order leads the list and its repetition in the loop is dropped as a duplicate.
    // An invalid default composes an empty text, which is not added either.
    AddChoice(choices, ComposeInOrder(m_options.DefaultFullNameOrder()));
    for (int order = 1; order < FullNameOrderCount; ++order)
        AddChoice(choices, ComposeInOrder(order));
    return choices;
}

// --- TContactFullNameMgr: splitting ------------------------------------------------------

void TContactFullNameMgr::SplitFullName()
{
    // The parts are derived from the full name only when that is what the user enters; otherwise
    // typed parts must not be overwritten.
    if (m_options.EnterContactNameKind() != enkFullName)
        return;
    const QString fullName = m_contact.GetText(C::FullName);
    if (fullName.trimmed().isEmpty())
        return;
    // A Chinese name that contains a blank or comma already shows where to cut, so the surname
    // lookup is kept for names without either.
    if (TContactInitials::IsSingleByte(fullName) || fullName.contains(u' ') || fullName.contains(u','))
        SplitByDelimiters(fullName);
    else
        SplitBySurname(fullName);
}

void TContactFullNameMgr::SplitByDelimiters(const QString &fullName)
{
    int order = m_contact.GetOrder(C::FullNameOrder);
    // An unset order, or one that is just the default for Chinese names, says nothing about a
    // delimited name. With a standard default of 7 and an English default of 5, "Ann Lee" stored
    // under 7 is cut as first name Ann, last name Lee. The stored order itself is not changed
    // here.
    if (order == fnoOther || order == m_options.DefaultFullNameOrder())
        order = m_options.DefaultEngFullNameOrder();
    // "Other" has no parts to cut into: the parts stay as they are.
    if (!TContactTypesUtils::IsValidFullNameOrder(order))
        return;
    AssignPieces(CutAtDelimiters(fullName, MaxPiecesOf(order)), order);
}

void TContactFullNameMgr::AssignPieces(const QStringList &pieces, int order)
{
    // Only orders with three parts can yield three pieces, and apart from the two that start with
    // the first name they all run last, first, middle: "Lee ,Ann Mary" in order 3 sets LastName to
    // Lee, FirstName to Ann and MiddleName to Mary.
    if (pieces.size() == 3) {
        const bool firstFirst = order == fnoFirstMiddleLast || order == fnoFirstMiddleLastTight;
        m_contact.SetText(C::FirstName, pieces.at(firstFirst ? 0 : 1));
        m_contact.SetText(C::MiddleName, pieces.at(firstFirst ? 1 : 2));
        m_contact.SetText(C::LastName, pieces.at(firstFirst ? 2 : 0));
        return;
    }
    // Two pieces can also come from a three-part order. "Ann Lee" in order 1 fills the first and
    // last name, and the middle name is cleared so that none survives from an earlier name.
    const bool surnameFirst = TContactInitials::IsSurnameFirstOrder(order);
    const QString &firstColumn = surnameFirst ? C::LastName : C::FirstName;
    const QString &secondColumn = surnameFirst ? C::FirstName : C::LastName;
    if (pieces.size() >= 1)
        m_contact.SetText(firstColumn, pieces.at(0));
    if (pieces.size() >= 2)
        m_contact.SetText(secondColumn, pieces.at(1));
    m_contact.SetText(C::MiddleName, QString());
}

void TContactFullNameMgr::SplitBySurname(const QString &fullName)
{
    int order = m_contact.GetOrder(C::FullNameOrder);
    // The mirror of SplitByDelimiters: an unset order or the English default gives way to the
    // standard one.
    if (order == fnoOther || order == m_options.DefaultEngFullNameOrder())
        order = m_options.DefaultFullNameOrder();
    if (!TContactTypesUtils::IsValidFullNameOrder(order))
        return;
    // The manager lives only for this call and may be null; the split then takes a single
    // character as the surname, the first or the last one depending on the order.
    const auto surnames = TSurnameManagerFactory::CreateByGUIDString(m_options.SurnameManager());
    const TSurnameSplit split = TContactInitials::SplitBySurname(fullName, order, surnames.get());
    m_contact.SetText(C::FirstName, split.FirstName);
    m_contact.SetText(C::MiddleName, QString());
    m_contact.SetText(C::LastName, split.Surname);
}

void TContactFullNameMgr::MakeFullNameAbbr()
{
    // With a surname manager and a valid order, the initials are made from the parts and not from
    // FullName, so the parts must already match the typed name when this runs.
    TContactNameValues name;
    name.FullName = m_contact.GetText(C::FullName);
    name.FirstName = m_contact.GetText(C::FirstName);
    name.MiddleName = m_contact.GetText(C::MiddleName);
    name.LastName = m_contact.GetText(C::LastName);
    name.FullNameOrder = m_contact.GetOrder(C::FullNameOrder);
    // Latin names have no initials: they need no services, nor the options naming them.
    if (TContactInitials::IsSingleByte(name.FullName)) {
        m_contact.SetText(C::FullNameAbbr, QString());
        return;
    }
    const auto abbreviation = TAbbrArithmeticFactory::CreateByGUIDString(m_options.AbbrArithmetic());
    const auto surnames = TSurnameManagerFactory::CreateByGUIDString(m_options.SurnameManager());
    m_contact.SetText(C::FullNameAbbr, TContactInitials::MakeFullNameAbbr(name, abbreviation.get(), surnames.get()));
}

// --- TContactTitleMgr -------------------------------------------------------------------

TContactTitleMgr::TContactTitleMgr(IContactNameFields &contact, TContactNameOptions options)
    : m_contact(contact), m_options(std::move(options))
{
}

QString TContactTitleMgr::ComposeInOrder(int order) const
{
    const auto join = [](const QString &a, const QString &b) {
        // The separator appears only between two filled texts, so a missing company leaves "Ann
        // Lee" without a trailing comma.
        return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral(", ") + b;
    };
    QString title;
    switch (order) {
    case ctoFullName: title = m_contact.GetText(C::FullName); break;
    case ctoCompany: title = m_contact.GetText(C::Company); break;
    case ctoFullNameCompany: title = join(m_contact.GetText(C::FullName), m_contact.GetText(C::Company)); break;
    case ctoCompanyFullName: title = join(m_contact.GetText(C::Company), m_contact.GetText(C::FullName)); break;
    case ctoNickname: title = m_contact.GetText(C::Nickname); break;
    // Returns at once, so an unknown order gives an empty text and does not reach the company and
    // email fallbacks.
    default: return {};
    }
    // A contact without the order's parts is still listed by what is known
    // of it, not as a blank row; the order stays, so a name typed later
    // takes the title over.
    if (title.isEmpty())
        title = m_contact.GetText(C::Company);
    if (title.isEmpty())
        title = m_contact.GetText(C::Email);
    return title;
}

void TContactTitleMgr::ComposeTitle()
{
    // "Other" (or an order no setting can hold) leaves a typed title alone.
    const int order = m_contact.GetOrder(C::TitleOrder);
    if (TContactTypesUtils::IsValidTitleOrder(order))
        m_contact.SetText(C::Title, ComposeInOrder(order));
}

void TContactTitleMgr::DetectTitleOrder()
{
    const QString title = m_contact.GetText(C::Title);
    const int standard = m_options.DefaultContactTitleOrder();
    int order = ctoOther;
    // The fallbacks in ComposeInOrder make orders coincide: with only a company known, every order
    // gives that company. Trying the default first keeps it in such cases. An empty title on an
    // empty contact matches as well, so the contact takes the default order and a name typed later
    // can compose the title.
    if (TContactTypesUtils::IsValidTitleOrder(standard) && ComposeInOrder(standard) == title)
        order = standard;
    else
        for (int candidate = 1; candidate < ContactTitleOrderCount && order == ctoOther; ++candidate)
            if (ComposeInOrder(candidate) == title)
                order = candidate;
    m_contact.SetOrder(C::TitleOrder, order);
}

void TContactTitleMgr::MakeTitleAbbr()
{
    const QString title = m_contact.GetText(C::Title);
    // A Latin title clears the index without creating a service. Other titles are abbreviated as a
    // whole, so no surname manager is needed.
    if (TContactInitials::IsSingleByte(title)) {
        m_contact.SetText(C::TitleAbbr, QString());
        return;
    }
    const auto abbreviation = TAbbrArithmeticFactory::CreateByGUIDString(m_options.AbbrArithmetic());
    m_contact.SetText(C::TitleAbbr, TContactInitials::MakeTitleAbbr(title, abbreviation.get()));
}

QStringList TContactTitleMgr::TitleChoices() const
{
    QStringList choices;
    // As with full names, the default leads and repeats are dropped; a contact known only by its
    // company is offered that one title.
    AddChoice(choices, ComposeInOrder(m_options.DefaultContactTitleOrder()));
    for (int order = 1; order < ContactTitleOrderCount; ++order)
        AddChoice(choices, ComposeInOrder(order));
    return choices;
}
