#include "ycContactInitials.h"

#include "ycCodePoints.h"
#include "ycSurnames.h"

#include <QStringList>

namespace {

QString CloseEntries(const QString &entries)
{
    return entries.isEmpty() ? entries : entries + u';';
}

// One entry per reading of the last name, in the manager's order; a last name
// the manager does not know is read by the abbreviation itself.
QString SurnameEntries(const TContactNameValues &name, const TAbbrArithmetic &abbreviation,
                       const TSurnameManager &surnames)
{
    const QString first = abbreviation.Abbreviate(name.FirstName);
    const QString middle = abbreviation.Abbreviate(name.MiddleName);
    QStringList readings = surnames.GetSurnameInitials(name.LastName);
    if (readings.isEmpty())
        readings.append(abbreviation.Abbreviate(name.LastName));
    const bool surnameFirst = TContactInitials::IsSurnameFirstOrder(name.FullNameOrder);
    QString entries;
    for (const QString &reading : std::as_const(readings))
        entries += u';' + (surnameFirst ? reading + first + middle : first + middle + reading);
    return entries;
}

// The longest known surname of at most the manager's length, taken from the
// start (or the end) of the name; the single first (last) character otherwise.
QString FindSurname(const QString &fullName, bool atStart, const TSurnameManager *surnames)
{
    const auto take = atStart ? yc::codepoints::Left : yc::codepoints::Right;
    if (surnames) {
        const qsizetype length = yc::codepoints::Count(fullName);
        for (qsizetype n = qMin<qsizetype>(surnames->GetMaxSurnameLength(), length); n >= 1; --n) {
            const QString candidate = take(fullName, n);
            if (surnames->IsSurname(candidate))
                return candidate;
        }
    }
    return take(fullName, 1);
}

} // namespace

QString TContactInitials::MakeFullNameAbbr(const TContactNameValues &name, const TAbbrArithmetic *abbreviation,
                                           const TSurnameManager *surnames)
{
    // Every step needs the abbreviation; a surname manager alone cannot read names.
    if (IsSingleByte(name.FullName) || !abbreviation)
        return {};
    if (surnames && IsValidFullNameOrder(name.FullNameOrder))
        return CloseEntries(SurnameEntries(name, *abbreviation, *surnames));
    return CloseEntries(u';' + abbreviation->Abbreviate(name.FullName));
}

QString TContactInitials::MakeTitleAbbr(const QString &title, const TAbbrArithmetic *abbreviation)
{
    if (IsSingleByte(title) || !abbreviation)
        return {};
    const QString initials = abbreviation->Abbreviate(title);
    return initials.isEmpty() ? QString() : u';' + initials + u';';
}

TSurnameSplit TContactInitials::SplitBySurname(const QString &fullName, int order, const TSurnameManager *surnames)
{
    if (!IsValidFullNameOrder(order) || fullName.isEmpty())
        return {};
    const bool atStart = IsSurnameFirstOrder(order);
    const QString surname = FindSurname(fullName, atStart, surnames);
    const QString rest = atStart ? fullName.mid(surname.size()) : fullName.left(fullName.size() - surname.size());
    return {surname, rest};
}

bool TContactInitials::IsSingleByte(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

bool TContactInitials::IsSurnameFirstOrder(int order)
{
    return (order >= 2 && order <= 4) || (order >= 7 && order <= 9);
}

bool TContactInitials::IsValidFullNameOrder(int order)
{
    return order >= 1 && order <= 10;
}
