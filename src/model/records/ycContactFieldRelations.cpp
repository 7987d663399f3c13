/*
 * Subscribes a contact's name and title handlers to the columns they read, once per object, then
 * links three pairs of handlers whose results would otherwise set each other off.
 */
#include "ycContactFieldRelations.h"

#include "Contact.h"
#include "ycContactColumns.h"

void TContactFieldRelations::Register(TContact &contact)
{
    if (m_registered)
        return;
    using C = TContactColumns;
    for (const QString &column : {C::FirstName, C::MiddleName, C::LastName, C::FullNameOrder})
        contact.SubscribeFieldChange(column, &TContact::ComposeFullName);
    for (const QString &column : {C::FullName, C::Company, C::Nickname, C::Email, C::TitleOrder})
        contact.SubscribeFieldChange(column, &TContact::ComposeTitle);
    // The order is detected before the split, which reads FullNameOrder to know where the surname
    // stands; the abbreviation follows both because it reads the order and the parts.
    contact.SubscribeFieldChange(C::FullName, &TContact::DetectFullNameOrder);
    contact.SubscribeFieldChange(C::FullName, &TContact::SplitFullName);
    contact.SubscribeFieldChange(C::FullName, &TContact::MakeFullNameAbbr);
    contact.SubscribeFieldChange(C::Title, &TContact::DetectTitleOrder);
    contact.SubscribeFieldChange(C::Title, &TContact::MakeTitleAbbr);

    contact.LinkFieldChangeHandlers(&TContact::SplitFullName, &TContact::ComposeFullName);
    contact.LinkFieldChangeHandlers(&TContact::DetectFullNameOrder, &TContact::ComposeFullName);
    contact.LinkFieldChangeHandlers(&TContact::DetectTitleOrder, &TContact::ComposeTitle);
    m_registered = true;
}
