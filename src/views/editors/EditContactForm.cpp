/*
 * Edits a contact by binding the boxes to columns of the record, with selectors that switch one
 * box between several columns. The constructor wires selectors, field links and recent-value
 * lists; SetupControls then loads the lists and region data, and ShowAllFields chooses the
 * starting columns once a record is bound. Field links carry changes back to the form, which
 * refills name choices, states, cities and the zip code. Code that sets a control from the record
 * blocks that control's signals, so that showing a value is not taken for an edit.
 */
#include "EditContactForm.h"

#include "ui_EditContactForm.h"

#include "ContactEditFieldGroups.h"
#include "EditInfoContactsCategoriesFrame.h"
#include "Contact.h"
#include "ycContactTypes.h"
#include "util/ycException.h"
#include "databound/ycDBComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "databound/ycDBEdit.h"
#include "databound/ycDBMemo.h"
#include "databound/ycFieldDataLink.h"
#include "ycLangID.h"
#include "ycMRUItems.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycRegionInfo.h"
#include "util/ycShellUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Positions in the mobile selector's table; mobile numbers 2 to 4 lie between the first and PAS.
enum TMobileChoice { mcMobile = 0, mcPAS = 4, mcPager = 5 };
enum TAddressChoice { acBusiness = 0, acHome = 1 };
// Stored when neither address is the mailing one.
constexpr int NoMailingAddress = 3;

// Swaps the list of a box while keeping the text it shows. Clearing an editable box also empties
// its text, so the text is read first and put back last, with signals blocked so that the refill
// does not look like input.
void ReplaceItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    box->setCurrentText(text);
}

} // namespace

TEditContactForm::TEditContactForm()
    : m_form(std::make_unique<Ui::EditContactForm>())
{
    SetupContent(*m_form);
    using namespace ContactEditFieldGroups;
    // The groups are stored in members before they are connected, because ConnectGroup keeps a
    // pointer to each one.
    m_businessPhones = {m_form->cboBusinessPhoneType, m_form->edtBusinessPhone, BusinessPhones()};
    m_homePhones = {m_form->cboHomePhoneType, m_form->edtHomePhone, HomePhones()};
    m_faxes = {m_form->cboFaxType, m_form->edtFax, Faxes()};
    m_mobiles = {m_form->cboMobileOrPagerType, m_form->edtMobile, MobilesAndPagers()};
    m_emails = {m_form->cboEmailType, m_form->edtEmail, Emails()};
    m_webPages = {m_form->cboWebPageType, m_form->edtWebPage, WebPages()};
    m_instantMessengers = {m_form->cboIMType, m_form->edtIM, InstantMessengers()};
    for (const TFieldGroup *group : {&m_businessPhones, &m_homePhones, &m_faxes, &m_mobiles, &m_emails, &m_webPages,
                                     &m_instantMessengers})
        ConnectGroup(*group);
    AddEditButton(m_form->edtEmail, [this]() { edtEmailPropertiesButtonClick(); });
    AddEditButton(m_form->edtWebPage, [this]() { edtWebPagePropertiesButtonClick(); });
    WatchFields({QStringLiteral("C_FirstName"), QStringLiteral("C_LastName")}, &TEditContactForm::FillFullNameChoices);
    WatchFields({QStringLiteral("C_FullName"), QStringLiteral("C_Company"), QStringLiteral("C_Nickname")},
                &TEditContactForm::FillTitleChoices);
    WatchFields({QStringLiteral("C_BusinessCountry"), QStringLiteral("C_HomeCountry"), QStringLiteral("C_BusinessState"),
                 QStringLiteral("C_HomeState"), QStringLiteral("C_BusinessCity"), QStringLiteral("C_HomeCity")},
                &TEditContactForm::AddressPlaceChanged);
    m_mailingLink = m_fieldWatches.emplace_back(new TFieldDataLink(this));
    m_mailingLink->SetDataSource(m_dsInfo);
    m_mailingLink->SetFieldName(QStringLiteral("C_MailingAddressType"));
    m_mailingLink->SetOnDataChange([this]() { ShowMailingAddress(); });
    m_genderLink = m_fieldWatches.emplace_back(new TFieldDataLink(m_form->cboGender));
    m_genderLink->SetDataSource(m_dsInfo);
    m_genderLink->SetFieldName(QStringLiteral("C_Gender"));
    m_genderLink->SetOnDataChange([this]() { ShowGender(); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // showing a record's gender does not write it back.
    connect(m_form->cboGender, &QComboBox::activated, this, &TEditContactForm::cboGenderPropertiesChange);
    WatchFields({QStringLiteral("C_Birthday"), QStringLiteral("C_Anniversary")}, &TEditContactForm::ShowRemindChoices);
    for (const TycDBDateEdit *edit : {m_form->edtBirthday, m_form->edtAnniversary})
        connect(edit, &TycDateEditBase::dateChanged, this, [this, edit]() { PersonChoseDate(edit); });
    // Has no field yet: FillZipcode names the column of the address on view just before it writes.
    m_zipcodeWriter = m_fieldWatches.emplace_back(new TFieldDataLink(this));
    m_zipcodeWriter->SetDataSource(m_dsInfo);
    connect(m_form->cboAddressType, &QComboBox::currentIndexChanged, this,
            &TEditContactForm::cboAddressTypePropertiesChange);
    connect(m_form->chkIsMailingAddress, &QCheckBox::toggled, this,
            &TEditContactForm::chkIsMailingAddressPropertiesChange);
    m_recentLists = {{m_form->edtSalutation, TMRUItemsManager::Salutations()},
                     {m_form->edtCompany, TMRUItemsManager::Companies()},
                     {m_form->edtWorkPosition, TMRUItemsManager::WorkPositions()},
                     {m_form->edtDepartment, TMRUItemsManager::Departments()}};
    for (const TRecentList &list : m_recentLists) {
        QComboBox *box = list.box;
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [box]() { JoinRecentList(box); });
    }
    CreatePhotoActions();
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    resize(680, 600);
}

TEditContactForm::~TEditContactForm()
{
    // The listener's callback uses this form, so it is removed first. The recent lists are read
    // from the boxes, which still exist here because the base class destroys child widgets later.
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    SaveRecentLists();
    qDeleteAll(m_fieldWatches);
}

const TInfoClass &TEditContactForm::StaticInfoClass()
{
    return TContact::StaticInfoClass();
}

int TEditContactForm::EnterContactNameKind()
{
    const int kind = TOptions::Instance().GetEnterContactNameKind();
    // Every value other than the full-name kind becomes first and last name, which is what the
    // assertion in ArrangeNameBoxes relies on.
    return kind == enkFullName ? enkFullName : enkFirstAndLastName;
}

QList<TycDBRichViewEdit *> TEditContactForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditContactForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    ArrangeNameBoxes(EnterContactNameKind());
    LoadRecentLists();
    // The default country, states and cities are looked up through this object, so it has to exist
    // before ShowAllFields runs. AddressPlaceChanged can be called earlier and tests for it.
    m_regions = std::make_unique<TRegionManager>();
    ReplaceItems(m_form->cboCountry, m_regions->GetCountries());
    SetIMCaptions();
}

QWidget *TEditContactForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditContactForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    UseDefaultCountry();
    FillFullNameChoices();
    FillTitleChoices();
    // Set after the default country is filled in, so that on the first showing of a record
    // AddressPlaceChanged ignores both the binding and that default. SelectStartingChoices then
    // fills the state and city lists itself.
    m_shownRecord = Record();
    SelectStartingChoices();
    ShowPhoto(0);
    m_form->fraContactsCategories->SetInfo(Record());
}

// Without a default country in the options, a new contact lives where the
// user's language is spoken. Not a change of the person's: an untouched new
// contact still closes without the save question.
void TEditContactForm::UseDefaultCountry()
{
    TContact *contact = Contact();
    if (!contact->IsNew() || !contact->GetHomeCountry().isEmpty())
        return;
    const QString country = m_regions->GetCountryByLangID(TLangID::GetUserDefaultLangID());
    if (country.isEmpty())
        return;
    // The country setters may mark the contact as modified. The mark is taken back only if it was
    // not there before, so earlier real changes still count.
    const bool modified = contact->GetModified();
    contact->SetHomeCountry(country);
    contact->SetBusinessCountry(country);
    if (!modified)
        contact->SetModified(false);
}

QWidget *TEditContactForm::GetInitialFocusControl() const
{
    if (EnterContactNameKind() == enkFullName)
        return m_form->edtFullName;
    if (TOptions::Instance().GetEnterPartialNameOrder() == epnLastThenFirst)
        return m_form->edtLastName;
    return m_form->edtFirstName;
}

void TEditContactForm::PrepareSave()
{
    TEditInfoBaseForm::PrepareSave();
    // A box reports the end of editing on Enter or when it loses focus. A save while the cursor is
    // still in the box would miss its text, so each box is asked here as well.
    for (const TRecentList &list : m_recentLists)
        JoinRecentList(list.box);
    StorePhotoComment();
}

TContact *TEditContactForm::Contact() const
{
    return dynamic_cast<TContact *>(Record());
}

// Builds the name row for the given kind and can run again when the options change. It takes the
// widgets out of their layouts, shows those the arrangement needs, and adds them back in order.
// Removing a widget that a layout does not hold has no effect, so the previous arrangement need
// not be known.
void TEditContactForm::ArrangeNameBoxes(int nameKind)
{
    YC_ASSERT(nameKind == enkFirstAndLastName || nameKind == enkFullName);
    const bool fullName = nameKind == enkFullName;
    const bool lastFirst = TOptions::Instance().GetEnterPartialNameOrder() == epnLastThenFirst;
    QHBoxLayout *row = m_form->lytNames;
    QList<QWidget *> order;
    if (fullName)
        order = {m_form->edtFullName, m_form->lblSalutation, m_form->edtSalutation};
    else if (lastFirst)
        order = {m_form->lblLastName, m_form->edtLastName, m_form->lblFirstName, m_form->edtFirstName,
                 m_form->lblFullName, m_form->cboFullName};
    else
        order = {m_form->lblFirstName, m_form->edtFirstName, m_form->lblLastName, m_form->edtLastName,
                 m_form->lblFullName, m_form->cboFullName};
    for (QWidget *widget : {static_cast<QWidget *>(m_form->lblFirstName), static_cast<QWidget *>(m_form->edtFirstName),
                            static_cast<QWidget *>(m_form->lblLastName), static_cast<QWidget *>(m_form->edtLastName),
                            static_cast<QWidget *>(m_form->lblFullName), static_cast<QWidget *>(m_form->cboFullName),
                            static_cast<QWidget *>(m_form->edtFullName)})
    {
        row->removeWidget(widget);
        widget->setVisible(order.contains(widget));
    }
    // The salutation sits beside the full name in one arrangement and in the
    // grid below in the other.
    m_form->lytGeneralFields->removeWidget(m_form->lblSalutation);
    m_form->lytGeneralFields->removeWidget(m_form->edtSalutation);
    row->removeWidget(m_form->lblSalutation);
    row->removeWidget(m_form->edtSalutation);
    if (!fullName) {
        m_form->lytGeneralFields->addWidget(m_form->lblSalutation, 0, 0);
        m_form->lytGeneralFields->addWidget(m_form->edtSalutation, 0, 1);
    }
    // Labels keep their own width; the boxes share the rest of the row equally.
    for (QWidget *widget : order)
        row->addWidget(widget, qobject_cast<QLabel *>(widget) ? 0 : 1);
    // Tab order follows the visible order and skips labels: with the last name first it runs from
    // last name to first name to the full name box.
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (qobject_cast<QLabel *>(widget))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TEditContactForm::SetIMCaptions()
{
    const TOptions &options = TOptions::Instance();
    // Titles are numbered from 1 and items from 0, so the first item takes title 1.
    for (int i = 0; i < m_form->cboIMType->count(); ++i)
        m_form->cboIMType->setItemText(i, options.GetIMTitle(i + 1));
}

void TEditContactForm::ConnectGroup(const TFieldGroup &group)
{
    // The selector's items are defined in the form and the columns in a table; a differing count
    // would let an index point at no column.
    YC_ASSERT(group.selector->count() == static_cast<int>(group.choices.size()));
    // The pointer outlives this call, so the group passed in must be a member of the form and not
    // a temporary.
    const TFieldGroup *stored = &group;
    connect(group.selector, &QComboBox::currentIndexChanged, this, [this, stored]() { BindGroup(*stored); });
}

// Points the group's box at the column chosen in its selector. In the mobile group, index 4 binds
// the box to C_PAS. An empty selection has index -1 and fails the assertion.
void TEditContactForm::BindGroup(const TFieldGroup &group)
{
    const int index = group.selector->currentIndex();
    YC_ASSERT(index >= 0 && index < static_cast<int>(group.choices.size()));
    group.edit->SetDataField(QString::fromLatin1(group.choices[index].fieldName));
}

// Selects and binds exactly once. With signals on, a new index would bind through the connection,
// but an index that is already current would send no signal and leave the box unbound; blocking
// and then binding directly covers both.
void TEditContactForm::SelectChoice(const TFieldGroup &group, int index)
{
    {
        const QSignalBlocker blocker(group.selector);
        group.selector->setCurrentIndex(index);
    }
    BindGroup(group);
}

// Text of spaces alone counts as empty, and so does a column the data set lacks.
bool TEditContactForm::IsFilled(const QString &fieldName) const
{
    const TField *field = Record()->DataSet().FindField(fieldName);
    return field && !field->Value().toString().trimmed().isEmpty();
}

// Returns the first filled position: with an empty business fax and a filled home fax it is 1. If
// nothing is filled, the fallback is returned.
int TEditContactForm::FirstFilled(const TFieldGroup &group, int fallback) const
{
    for (int i = 0; i < static_cast<int>(group.choices.size()); ++i)
        if (IsFilled(QString::fromLatin1(group.choices[i].fieldName)))
            return i;
    return fallback;
}

void TEditContactForm::SelectStartingChoices()
{
    {
        // A contact without a mailing address, stored as 3, starts on the business one. The
        // handler is called directly below because an unchanged index would send no signal.
        const QSignalBlocker blocker(m_form->cboAddressType);
        m_form->cboAddressType->setCurrentIndex(Contact()->GetMailingAddressType() == acHome ? acHome : acBusiness);
    }
    cboAddressTypePropertiesChange();
    SelectChoice(m_businessPhones, 0);
    SelectChoice(m_homePhones, 0);
    SelectChoice(m_emails, 0);
    // Fax and web page: the business column unless only the home one is filled.
    SelectChoice(m_faxes, FirstFilled(m_faxes, 0));
    SelectChoice(m_webPages, FirstFilled(m_webPages, 0));
    // The second to fourth mobile numbers never choose the start: the save
    // moves them up to the first.
    int mobile = mcMobile;
    // With only a pager filled the start is 5; with only C_Mobile2 filled it stays 0.
    if (!IsFilled(QStringLiteral("C_Mobile"))) {
        if (IsFilled(QStringLiteral("C_PAS")))
            mobile = mcPAS;
        else if (IsFilled(QStringLiteral("C_Pager")))
            mobile = mcPager;
    }
    SelectChoice(m_mobiles, mobile);
    SelectChoice(m_instantMessengers, FirstFilled(m_instantMessengers, 0));
}

// Makes one link per field, all calling the same handler. The handlers run on binding as well as
// on edits, so they must cope with a record that is absent or not fully shown.
void TEditContactForm::WatchFields(const QStringList &fieldNames, void (TEditContactForm::*handler)())
{
    for (const QString &fieldName : fieldNames) {
        auto *link = m_fieldWatches.emplace_back(new TFieldDataLink(this));
        link->SetDataSource(m_dsInfo);
        link->SetFieldName(fieldName);
        link->SetOnDataChange([this, handler]() { (this->*handler)(); });
    }
}

// A yearly reminder needs its date: "Remind me" is offered only beside one.
void TEditContactForm::ShowRemindChoices()
{
    const TContact *contact = Contact();
    if (!contact)
        return;
    m_form->cbRemindBirthday->setEnabled(contact->GetBirthday() != NullDate);
    m_form->cbRemindAnniversary->setEnabled(contact->GetAnniversary() != NullDate);
}

// A cleared date takes its reminder with it at once, as the save would.
void TEditContactForm::PersonChoseDate(const TycDBDateEdit *edit)
{
    TContact *contact = Contact();
    if (!contact || !edit->IsEmptyDate())
        return;
    // The setter is called only if the reminder is on, so clearing a date that has none leaves the
    // reminder alone.
    if (edit == m_form->edtBirthday && contact->GetRemindBirthday())
        contact->SetRemindBirthday(false);
    else if (edit == m_form->edtAnniversary && contact->GetRemindAnniversary())
        contact->SetRemindAnniversary(false);
}

void TEditContactForm::FillFullNameChoices()
{
    if (const TContact *contact = Contact())
        ReplaceItems(m_form->cboFullName, contact->GetFullNameChoices());
}

void TEditContactForm::FillTitleChoices()
{
    if (const TContact *contact = Contact())
        ReplaceItems(m_form->cboTitle, contact->GetTitleChoices());
}

void TEditContactForm::OptionsChanged(quint8 kinds)
{
    // The kinds are bits, so one notice can cover several groups of options; without the contact
    // bit there is nothing to redraw.
    if (!(kinds & ockContact))
        return;
    ArrangeNameBoxes(EnterContactNameKind());
    SetIMCaptions();
}

void TEditContactForm::LoadRecentLists()
{
    for (const TRecentList &list : m_recentLists) {
        QStringList items;
        TMRUItemsManager::LoadItems(list.listName, items);
        // Blank entries would show as empty lines in the drop-down.
        items.removeAll(QString());
        ReplaceItems(list.box, items);
    }
}

// Merged, so that two editors (or two runs) each add what they learnt.
void TEditContactForm::SaveRecentLists() const
{
    for (const TRecentList &list : m_recentLists) {
        QStringList items;
        for (int i = 0; i < list.box->count(); ++i)
            items << list.box->itemText(i);
        // This runs from the destructor, where an escaping exception would end the program.
        // Catching inside the loop also lets the remaining lists be saved when one fails.
        try {
            TMRUItemsManager::SaveItems(list.listName, items, false);
        } catch (const std::exception &error) {
            // A closing window cannot ask: the list keeps what the file had.
            qWarning("The recent values of %s were not saved: %s", qPrintable(list.listName), error.what());
        }
    }
}

// Only what the person typed joins: a value shown from the record may be
// anything an import brought in.
void TEditContactForm::JoinRecentList(QComboBox *box)
{
    // Qt sets the modified flag when the user edits the text and clears it on setText, which tells
    // typed values from those shown by the binding.
    QLineEdit *edit = box->lineEdit();
    if (!edit || !edit->isModified())
        return;
    // Cleared at once, so the call from PrepareSave does not handle again what the end of editing
    // has already handled.
    edit->setModified(false);
    const QString text = edit->text().trimmed();
    // The match ignores case, so typing "ACME" adds nothing when "Acme" is in the list.
    if (text.isEmpty() || box->findText(text, Qt::MatchFixedString) >= 0)
        return;
    const QString shown = edit->text();
    const QSignalBlocker blocker(box);
    box->insertItem(0, text);
    // Inserting can change the current item, and clearing the selection empties the text. The
    // typed text, untrimmed, is therefore put back last.
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

void TEditContactForm::edtEmailPropertiesButtonClick()
{
    const QString address = m_form->edtEmail->text().trimmed();
    if (!address.isEmpty())
        TShellUtils::SendMail(address, Contact() ? Contact()->GetTitle() : QString());
}

void TEditContactForm::edtWebPagePropertiesButtonClick()
{
    const QString address = m_form->edtWebPage->text().trimmed();
    if (!address.isEmpty())
        TShellUtils::ShellOpen(address);
}

// The index of the selector doubles as the address type, so the selector must hold business and
// home in that order and always have a selection.
int TEditContactForm::AddressType() const
{
    const int type = m_form->cboAddressType->currentIndex();
    YC_ASSERT(type == acBusiness || type == acHome);
    return type;
}

// Reads the record rather than the box, so it also works while the boxes are being bound to
// another address. No record or no such column gives an empty text.
QString TEditContactForm::AddressText(const char *fieldName) const
{
    const TField *field = Record() ? Record()->DataSet().FindField(QString::fromLatin1(fieldName)) : nullptr;
    return field ? field->Value().toString() : QString();
}

// Moves the five address boxes to the columns of the chosen address. The mailing check box and the
// state and city lists depend on the address on view, so they are refreshed after the switch.
void TEditContactForm::cboAddressTypePropertiesChange()
{
    const TContactAddressFields &fields = ContactEditFieldGroups::Address(AddressType());
    m_form->mmStreet->SetDataField(QString::fromLatin1(fields.street));
    m_form->cboCountry->SetDataField(QString::fromLatin1(fields.country));
    m_form->cboState->SetDataField(QString::fromLatin1(fields.state));
    m_form->cboCity->SetDataField(QString::fromLatin1(fields.city));
    m_form->edtZipcode->SetDataField(QString::fromLatin1(fields.zipcode));
    ShowMailingAddress();
    FillStates();
    FillCities();
}

void TEditContactForm::ShowMailingAddress()
{
    const TContact *contact = Contact();
    // Without the block, viewing the home address of a contact whose mailing address is business
    // would uncheck the box, and its handler would store 3 and lose the business choice.
    const QSignalBlocker blocker(m_form->chkIsMailingAddress);
    m_form->chkIsMailingAddress->setChecked(contact && contact->GetMailingAddressType() == AddressType());
}

// Checking the box with the home address on view stores 1, replacing a business choice; unchecking
// stores 3 for whichever address is shown.
void TEditContactForm::chkIsMailingAddressPropertiesChange(bool checked)
{
    m_mailingLink->SetValue(checked ? AddressType() : NoMailingAddress);
}

void TEditContactForm::FillStates()
{
    const TContactAddressFields &fields = ContactEditFieldGroups::Address(AddressType());
    ReplaceItems(m_form->cboState, m_regions->GetStates(AddressText(fields.country)));
}

void TEditContactForm::FillCities()
{
    const TContactAddressFields &fields = ContactEditFieldGroups::Address(AddressType());
    // Cities are looked up by country and state together, so a change of either one calls for a
    // new list.
    ReplaceItems(m_form->cboCity, m_regions->GetCities(AddressText(fields.country), AddressText(fields.state)));
}

void TEditContactForm::AddressPlaceChanged()
{
    // The links hear the record being bound too; only later changes are the person's.
    if (!Record() || Record() != m_shownRecord || !m_regions)
        return;
    FillStates();
    FillCities();
    FillZipcode();
}

void TEditContactForm::FillZipcode()
{
    const TContactAddressFields &fields = ContactEditFieldGroups::Address(AddressType());
    // A zip code that is already there is kept, even when the city changes; only an empty one is
    // filled in.
    if (!AddressText(fields.zipcode).trimmed().isEmpty())
        return;
    const QString country = AddressText(fields.country);
    const QString state = AddressText(fields.state);
    const QString city = AddressText(fields.city);
    // The lookup needs all three parts, so while an address is being entered nothing is written
    // until the last of them is there.
    if (country.isEmpty() || state.isEmpty() || city.isEmpty())
        return;
    const QString zipcode = m_regions->GetZipcode(country, state, city);
    if (zipcode.isEmpty())
        return;
    // Through a link of its own: the box's link would take the value as
    // the box's own and leave the box showing the old text.
    m_zipcodeWriter->SetFieldName(QString::fromLatin1(fields.zipcode));
    m_zipcodeWriter->SetValue(zipcode);
}

void TEditContactForm::ShowGender()
{
    const QVariant value = m_genderLink->Value();
    // A null column shows as unspecified, and the range test below does the same for any number
    // that is neither male nor female.
    const int gender = value.isNull() ? cgUnspecified : value.toInt();
    const QSignalBlocker blocker(m_form->cboGender);
    m_form->cboGender->setCurrentIndex(gender == cgMale || gender == cgFemale ? gender : cgUnspecified);
}

void TEditContactForm::cboGenderPropertiesChange(int index)
{
    // The item's position is stored as the gender value, so the items must stand in the order of
    // the gender constants.
    m_genderLink->SetValue(index);
}
