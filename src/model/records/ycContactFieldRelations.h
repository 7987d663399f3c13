#pragma once
// Ties a contact's name rules to its field changes. The subscriptions are made
// in an order that is also the order in which the handlers of one column run,
// and the partner pairs keep a rule from undoing the one that triggered it:
// typing a full name sets the order and the parts without the parts composing
// the full name again, and typing a part composes the full name without that
// name being split again.

class TContact;

class TContactFieldRelations
{
public:
    // Once per contact, from its field-handler registration.
    void Register(TContact &contact);
    bool IsRegistered() const { return m_registered; }

private:
    bool m_registered = false;
};
