#pragma once
// The column groups one edit box of the contact editor stands for: the
// selector beside the box lists the group's captions, and each entry names
// the column the box edits while it is chosen.

#include <QString>
#include <span>

struct TContactFieldChoice
{
    const char *caption;
    const char *fieldName;
};

// The five columns of one address, in the order of the editor's boxes.
struct TContactAddressFields
{
    const char *street;
    const char *country;
    const char *state;
    const char *city;
    const char *zipcode;
};

namespace ContactEditFieldGroups {

// 0 business, 1 home.
const TContactAddressFields &Address(int addressType);

std::span<const TContactFieldChoice> BusinessPhones();
std::span<const TContactFieldChoice> HomePhones();
std::span<const TContactFieldChoice> Faxes();
// Mobile phones 0-3, then PAS 4 and pager 5.
std::span<const TContactFieldChoice> MobilesAndPagers();
std::span<const TContactFieldChoice> Emails();
std::span<const TContactFieldChoice> WebPages();
// Captions come from the IM title options.
std::span<const TContactFieldChoice> InstantMessengers();

} // namespace ContactEditFieldGroups
