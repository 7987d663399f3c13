/*
 * Holds the fixed tables that tie the captions of the contact editor's selectors to column names,
 * and the column sets of the two addresses. The accessors return views of these tables, so a
 * position in a selector is also a position in its table, and the order of entries is part of the
 * contract.
 */
#include "ContactEditFieldGroups.h"

#include "util/ycException.h"

#include <iterator>

namespace {

constexpr TContactFieldChoice BusinessPhoneChoices[] = {
    {"Business Phone", "C_BusinessPhone"},
    {"Business Phone 2", "C_BusinessPhone2"},
    {"Business Phone 3", "C_BusinessPhone3"},
    {"Business Phone 4", "C_BusinessPhone4"},
};

constexpr TContactFieldChoice HomePhoneChoices[] = {
    {"Home Phone", "C_HomePhone"},
    {"Home Phone 2", "C_HomePhone2"},
    {"Home Phone 3", "C_HomePhone3"},
    {"Home Phone 4", "C_HomePhone4"},
};

constexpr TContactFieldChoice FaxChoices[] = {
    {"Business Fax", "C_BusinessFax"},
    {"Home Fax", "C_HomeFax"},
};

// The contact editor picks entries here by number when it chooses what to show first, so a new
// order has to be matched there.
constexpr TContactFieldChoice MobileChoices[] = {
    {"Mobile Phone", "C_Mobile"},
    {"Mobile Phone 2", "C_Mobile2"},
    {"Mobile Phone 3", "C_Mobile3"},
    {"Mobile Phone 4", "C_Mobile4"},
    {"PAS", "C_PAS"},
    {"Pager", "C_Pager"},
};

constexpr TContactFieldChoice EmailChoices[] = {
    {"E-mail", "C_Email"},
    {"E-mail 2", "C_Email2"},
    {"E-mail 3", "C_Email3"},
    {"E-mail 4", "C_Email4"},
};

constexpr TContactFieldChoice WebPageChoices[] = {
    {"Business Web Page", "C_BusinessWebPage"},
    {"Personal Web Page", "C_PersonalWebPage"},
};

constexpr TContactFieldChoice IMChoices[] = {
    {"IM", "C_IM"},
    {"IM 2", "C_IM2"},
    {"IM 3", "C_IM3"},
    {"IM 4", "C_IM4"},
};

// The row number is the address type passed to Address.
constexpr TContactAddressFields AddressFields[] = {
    {"C_BusinessStreet", "C_BusinessCountry", "C_BusinessState", "C_BusinessCity", "C_BusinessZipcode"},
    {"C_HomeStreet", "C_HomeCountry", "C_HomeState", "C_HomeCity", "C_HomeZipcode"},
};

} // namespace

namespace ContactEditFieldGroups {

const TContactAddressFields &Address(int addressType)
{
    // Two rows exist, so 0 and 1 pass, while -1 from an empty selection does not.
    YC_ASSERT(addressType >= 0 && addressType < static_cast<int>(std::size(AddressFields)));
    return AddressFields[addressType];
}

// The arrays have static storage, so callers may keep these spans for as long as they like.
std::span<const TContactFieldChoice> BusinessPhones() { return BusinessPhoneChoices; }
std::span<const TContactFieldChoice> HomePhones() { return HomePhoneChoices; }
std::span<const TContactFieldChoice> Faxes() { return FaxChoices; }
std::span<const TContactFieldChoice> MobilesAndPagers() { return MobileChoices; }
std::span<const TContactFieldChoice> Emails() { return EmailChoices; }
std::span<const TContactFieldChoice> WebPages() { return WebPageChoices; }
std::span<const TContactFieldChoice> InstantMessengers() { return IMChoices; }

} // namespace ContactEditFieldGroups
