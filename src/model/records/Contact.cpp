/*
 * Keeps a contact's row and its photo list in step through load, edit, copy and save. The record
 * class turns typed calls into reads and writes of named columns, so the values live in the fields
 * and not in members. Photos are read on first request and count towards the modified state. A
 * snapshot of title, dates and reminder flags is taken when the row changes or the modified state
 * is cleared, and the Is...Changed tests compare against it. Before a save of a modified contact,
 * reminders without a date are switched off and gaps in the numbered slots are closed.
 */
#include "Contact.h"

#include "ycContactColumns.h"
#include "ycContactFieldRelations.h"
#include "ycContactMapper.h"
#include "ycContactNames.h"
#include "ycContactTypes.h"
#include "domain/ycDataMapper.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <cmath>

namespace {

using C = TContactColumns;

// Holds the one provider shared by the whole program. It starts as an empty function, which tests
// false in GetDefaultCalendarID until SetDefaultCalendarIDProvider installs one.
std::function<int()> &DefaultCalendarIDProvider()
{
    // A local static is built on the first call, so a provider can be installed even while other
    // static objects are still being set up.
    static std::function<int()> provider;
    return provider;
}

// Two empty dates are the same; two set dates differ when their days do.
bool SameDay(TDateTime a, TDateTime b)
{
    // Emptiness is settled first, so that an empty date is not compared by its numeric value with
    // a real day.
    const bool aEmpty = a == NullDate;
    const bool bEmpty = b == NullDate;
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    // The whole part of a date value is the day and the fraction is the time: 45000.25 and
    // 45000.75 both truncate to 45000 and count as the same day.
    return std::trunc(a) == std::trunc(b);
}

} // namespace

// --- TContactRec -------------------------------------------------------------------------

QString TContactRec::Text(const QString &column) const
{
    return FieldByName(column).AsString();
}

void TContactRec::SetText(const QString &column, const QString &value)
{
    FieldByName(column).SetAsString(value);
}

bool TContactRec::Flag(const QString &column) const
{
    // A null flag reads as false, so rows in which the column was not filled in need no special
    // care from callers.
    const TField &field = FieldByName(column);
    return !field.IsNull() && field.AsBoolean();
}

void TContactRec::SetFlag(const QString &column, bool value)
{
    FieldByName(column).SetAsBoolean(value);
}

QString TContactRec::GetFirstName() const { return Text(C::FirstName); }
void TContactRec::SetFirstName(const QString &value) { SetText(C::FirstName, value); }
QString TContactRec::GetMiddleName() const { return Text(C::MiddleName); }
void TContactRec::SetMiddleName(const QString &value) { SetText(C::MiddleName, value); }
QString TContactRec::GetLastName() const { return Text(C::LastName); }
void TContactRec::SetLastName(const QString &value) { SetText(C::LastName, value); }
QString TContactRec::GetNickname() const { return Text(C::Nickname); }
void TContactRec::SetNickname(const QString &value) { SetText(C::Nickname, value); }
QString TContactRec::GetFullName() const { return Text(C::FullName); }
void TContactRec::SetFullName(const QString &value) { SetText(C::FullName, value); }
int TContactRec::GetFullNameOrder() const { return GetInteger(C::FullNameOrder); }
void TContactRec::SetFullNameOrder(int value) { SetInteger(C::FullNameOrder, value); }
// The two abbreviations have a getter only; MakeFullNameAbbr and MakeTitleAbbr work them out from
// the names.
QString TContactRec::GetFullNameAbbr() const { return Text(C::FullNameAbbr); }
QString TContactRec::GetTitle() const { return Text(C::Title); }
void TContactRec::SetTitle(const QString &value) { SetText(C::Title, value); }
int TContactRec::GetTitleOrder() const { return GetInteger(C::TitleOrder); }
void TContactRec::SetTitleOrder(int value) { SetInteger(C::TitleOrder, value); }
QString TContactRec::GetTitleAbbr() const { return Text(C::TitleAbbr); }
QString TContactRec::GetCompany() const { return Text(C::Company); }
void TContactRec::SetCompany(const QString &value) { SetText(C::Company, value); }
int TContactRec::GetGender() const { return GetInteger(C::Gender); }
void TContactRec::SetGender(int value) { SetInteger(C::Gender, value); }
int TContactRec::GetMailingAddressType() const { return GetInteger(C::MailingAddressType); }
void TContactRec::SetMailingAddressType(int value) { SetInteger(C::MailingAddressType, value); }
QString TContactRec::GetHomeCountry() const { return Text(C::HomeCountry); }
void TContactRec::SetHomeCountry(const QString &value) { SetText(C::HomeCountry, value); }
QString TContactRec::GetBusinessCountry() const { return Text(C::BusinessCountry); }
void TContactRec::SetBusinessCountry(const QString &value) { SetText(C::BusinessCountry, value); }
TDateTime TContactRec::GetBirthday() const { return GetDateTime(C::Birthday); }
void TContactRec::SetBirthday(TDateTime value) { SetDateTime(C::Birthday, value); }
int TContactRec::GetBirthdayCalendarID() const { return GetInteger(C::BirthdayCalendarID); }
void TContactRec::SetBirthdayCalendarID(int value) { SetInteger(C::BirthdayCalendarID, value); }
bool TContactRec::GetRemindBirthday() const { return Flag(C::RemindBirthday); }
void TContactRec::SetRemindBirthday(bool value) { SetFlag(C::RemindBirthday, value); }
TDateTime TContactRec::GetAnniversary() const { return GetDateTime(C::Anniversary); }
void TContactRec::SetAnniversary(TDateTime value) { SetDateTime(C::Anniversary, value); }
int TContactRec::GetAnniversaryCalendarID() const { return GetInteger(C::AnniversaryCalendarID); }
void TContactRec::SetAnniversaryCalendarID(int value) { SetInteger(C::AnniversaryCalendarID, value); }
bool TContactRec::GetRemindAnniversary() const { return Flag(C::RemindAnniversary); }
void TContactRec::SetRemindAnniversary(bool value) { SetFlag(C::RemindAnniversary, value); }

// --- TContact: class level ---------------------------------------------------------------

TContact::TContact() = default;
// Defined here and not in the header because the header only forward-declares
// TContactFieldRelations, and the unique_ptr needs the complete type to delete it.
TContact::~TContact() = default;

const QList<QStringList> &TContact::SlotGroups()
{
    // The order inside a group matters: CompactSlotGroup fills the earlier columns first, so the
    // first name in a list is the slot that ends up filled whenever the group has a value.
    static const QList<QStringList> groups = {
        {"C_BusinessPhone", "C_BusinessPhone2", "C_BusinessPhone3", "C_BusinessPhone4"},
        {"C_HomePhone", "C_HomePhone2", "C_HomePhone3", "C_HomePhone4"},
        {"C_Mobile", "C_Mobile2", "C_Mobile3", "C_Mobile4"},
        {"C_Email", "C_Email2", "C_Email3", "C_Email4"},
    };
    return groups;
}

void TContact::SetDefaultCalendarIDProvider(std::function<int()> provider)
{
    // Replaces the earlier provider. Passing an empty function brings back the database lookup in
    // GetDefaultCalendarID.
    DefaultCalendarIDProvider() = std::move(provider);
}

int TContact::GetDefaultCalendarID()
{
    if (const auto &provider = DefaultCalendarIDProvider())
        return provider();
    // Without the calendar manager: the file's default calendar is its
    // Gregorian one.
    TycConnectionBase *connection = GetCurrentConnection();
    // With no provider and no open connection there is nothing to ask, so the caller gets NoneID
    // and must be ready for it.
    if (!connection)
        return NoneID;
    // Ordering by C_ID makes the choice repeatable: with Gregorian calendars 3 and 7 in the table,
    // 3 is returned. BoolToSQL leaves the spelling of the boolean to the connection in use.
    const IDataSetSourcePtr rows = connection->OpenReadOnly(
        FormatArgs(QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_IsGregorianCalendar = %s ORDER BY C_ID LIMIT 1"),
                   connection->BoolToSQL(true)));
    // The data set is reached through rows, which therefore has to stay in scope until the ID has
    // been read.
    TDataSet &dataSet = rows->GetDataSet();
    return dataSet.IsEmpty() ? NoneID : dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger();
}

// --- photos and remembered values -----------------------------------------------------------

TContactPhotos &TContact::EnsurePhotos()
{
    // Creates an empty list without reading the database. Code that wants a stored contact's
    // photos must call GetPhotos instead.
    if (!m_photos)
        m_photos = std::make_unique<TContactPhotos>();
    return *m_photos;
}

TContactPhotos &TContact::GetPhotos()
{
    // A list that is already there is returned as it is, so edits made to it are not overwritten
    // by a second read.
    if (m_photos)
        return *m_photos;
    TContactPhotos &photos = EnsurePhotos();
    // A new contact has no stored photos, so it starts with the empty list and no query is made.
    if (!IsNew()) {
        try {
            // The mapper registered for this class does the reading. The cast is needed because
            // LoadPhotos is called on TContactMapper, and the assertion catches a different mapper
            // having been registered.
            auto source = TDataMapper::GetMapperSource(ClassName());
            auto *mapper = dynamic_cast<TContactMapper *>(&source->GetMapper());
            YC_ASSERT(mapper != nullptr);
            mapper->LoadPhotos(GetID(), photos);
        } catch (...) {
            // A list that failed to load must not pass for an empty one: a
            // later save would write it and drop the stored photos.
            m_photos.reset();
            throw;
        }
    }
    // Filling the list is not an edit. Without this, merely looking at the photos could make the
    // contact count as modified.
    photos.SetModified(false);
    return photos;
}

bool TContact::IsPhotosModified() const
{
    // A list that was not requested cannot have been changed, so this answers false without
    // loading it.
    return m_photos && m_photos->IsModified();
}

bool TContact::IsTitleChanged() const
{
    // A change of case alone does not count: "Smith" against a remembered "SMITH" gives false.
    return GetName().compare(m_rememberedTitle, Qt::CaseInsensitive) != 0;
}

bool TContact::IsBirthdayChanged() const
{
    // A different calendar counts as a change even when the day is the same. The time of day is
    // ignored by SameDay.
    return !SameDay(GetBirthday(), m_rememberedBirthday) || GetBirthdayCalendarID() != m_rememberedBirthdayCalendarID;
}

bool TContact::IsAnniversaryChanged() const
{
    return !SameDay(GetAnniversary(), m_rememberedAnniversary)
        || GetAnniversaryCalendarID() != m_rememberedAnniversaryCalendarID;
}

bool TContact::IsRemindBirthdayChanged() const
{
    return GetRemindBirthday() != m_rememberedRemindBirthday;
}

bool TContact::IsRemindAnniversaryChanged() const
{
    return GetRemindAnniversary() != m_rememberedRemindAnniversary;
}

void TContact::RememberLoadedValues()
{
    // These values must be taken together, since the Is...Changed tests assume one common moment.
    // Calling this before those tests have been used would make them all answer false.
    m_rememberedTitle = GetName();
    m_rememberedBirthday = GetBirthday();
    m_rememberedBirthdayCalendarID = GetBirthdayCalendarID();
    m_rememberedAnniversary = GetAnniversary();
    m_rememberedAnniversaryCalendarID = GetAnniversaryCalendarID();
    m_rememberedRemindBirthday = GetRemindBirthday();
    m_rememberedRemindAnniversary = GetRemindAnniversary();
}

QStringList TContact::GetFullNameChoices() const
{
    // The name adapter takes a contact it may write to, because the field handlers use it as well;
    // hence the cast in this const method.
    TContactNameFieldsOf fields(const_cast<TContact &>(*this));
    return TContactFullNameMgr(fields, TContactNameOptions::Current()).FullNameChoices();
}

QStringList TContact::GetTitleChoices() const
{
    TContactNameFieldsOf fields(const_cast<TContact &>(*this));
    return TContactTitleMgr(fields, TContactNameOptions::Current()).TitleChoices();
}

// --- domain-object steps -------------------------------------------------------------------

void TContact::BeforeSave()
{
    // The base class step runs first, so the modified check below also sees whatever that step
    // changed.
    TContactRec::BeforeSave();
    // An unmodified contact is left alone, so tidying does not turn a save without edits into a
    // write. A change to the photos alone is enough to pass this check.
    if (!GetModified())
        return;
    ClearRemindersWithoutDates();
    CompactSlots();
}

// A reminder needs its date: without one no event could be made for it.
void TContact::ClearRemindersWithoutDates()
{
    // The flag is tested before it is written, so a contact whose reminder is already off gets no
    // needless field change.
    if (GetBirthday() == NullDate && GetRemindBirthday())
        SetRemindBirthday(false);
    if (GetAnniversary() == NullDate && GetRemindAnniversary())
        SetRemindAnniversary(false);
}

void TContact::CompactSlots()
{
    for (const QStringList &group : SlotGroups())
        CompactSlotGroup(group);
}

// Moves every filled slot forward, keeping their order.
void TContact::CompactSlotGroup(const QStringList &columns)
{
    // For the values "", "a", "", "b" the first pass moves "a" to slot 0, the second moves "b" to
    // slot 1, and the result is "a", "b", "", "". Equal values are kept, not merged.
    for (int i = 0; i < columns.size(); ++i) {
        if (!Text(columns[i]).isEmpty())
            continue;
        for (int k = i + 1; k < columns.size(); ++k) {
            const QString moved = Text(columns[k]);
            if (moved.isEmpty())
                continue;
            SetText(columns[i], moved);
            // The source slot has to be emptied, or the same value would be found again for the
            // next gap and appear twice.
            SetText(columns[k], QString());
            // One gap takes one value. Stopping at the nearest filled slot is what keeps the
            // order.
            break;
        }
    }
}

void TContact::InitNew()
{
    TContactRec::InitNew();
    // Looked up once and used for both dates, so the two start in the same calendar and the
    // fallback query runs at most once here. It may be NoneID.
    const int calendarID = GetDefaultCalendarID();
    SetBirthdayCalendarID(calendarID);
    SetAnniversaryCalendarID(calendarID);
    SetRemindBirthday(false);
    SetRemindAnniversary(false);
    SetFullNameOrder(fnoOther);
    const TOptions &options = TOptions::Instance();
    const int titleOrder = options.GetDefaultContactTitleOrder();
    // The stored option may lie outside the known orders. Valid values run from 0 to
    // ContactTitleOrderCount - 1; anything else, such as -1, becomes ctoOther.
    SetTitleOrder(titleOrder >= 0 && titleOrder < ContactTitleOrderCount ? titleOrder : int(ctoOther));
    SetGender(cgUnspecified);
    SetMailingAddressType(matBusiness);
    const QString country = options.GetDefaultCountry();
    SetHomeCountry(country);
    SetBusinessCountry(country);
}

void TContact::Assign(const TDomainObject &source)
{
    // The source must be a contact too. Its constness is cast away because GetPhotos may have to
    // load the source's list.
    auto *contact = const_cast<TContact *>(dynamic_cast<const TContact *>(&source));
    YC_ASSERT(contact != nullptr);
    TContactRec::Assign(source);
    // Assigning a contact to itself must stop here, before its photo list is assigned to itself.
    if (contact == this)
        return;
    // The source uses GetPhotos so that a stored list is read and copied, while the target uses
    // EnsurePhotos because reading its own list would be wasted: it is replaced at once.
    EnsurePhotos().Assign(contact->GetPhotos());
}

void TContact::CurrentRowChanged()
{
    TContactRec::CurrentRowChanged();
    // The list belongs to the previous row. Dropping it makes the next GetPhotos read by the new
    // ID; keeping it would show one contact's photos under another.
    m_photos.reset();
    RememberLoadedValues();
}

void TContact::RegisterFieldHandlers()
{
    TContactRec::RegisterFieldHandlers();
    // The relations object is created once and kept, while Register runs on each call.
    if (!m_fieldRelations)
        m_fieldRelations = std::make_unique<TContactFieldRelations>();
    m_fieldRelations->Register(*this);
}

bool TContact::GetModified() const
{
    // Photos live outside the row's fields, so the base class cannot see changes to them.
    return TContactRec::GetModified() || IsPhotosModified();
}

void TContact::SetModified(bool modified)
{
    TContactRec::SetModified(modified);
    // Only a list that exists gets the flag; none is loaded for it.
    if (m_photos)
        m_photos->SetModified(modified);
    // Clearing the modified state makes the current values the new baseline, so later comparisons
    // start from here.
    if (!modified)
        RememberLoadedValues();
}

void TContact::AfterClone()
{
    TContactRec::AfterClone();
    // Makes sure the clone holds a photo list now and does not wait for a first request.
    GetPhotos();
}

void TContact::MakeCopyName()
{
    // A contact known only by its title (a company, a nickname) has no full
    // name to mark as the copy; the title is marked instead.
    if (GetFullName().isEmpty()) {
        TContactRec::MakeCopyName();
        return;
    }
    // For "Ann Lee" the untranslated result is "Copy of Ann Lee". Only the full name is written
    // here.
    SetFullName(FormatArgs(QCoreApplication::translate("TInfoObject", "Copy of %s"), GetFullName()));
}

// --- field handlers --------------------------------------------------------------------------

void TContact::ComposeFullName()
{
    // The adapter and the manager are made for each call and keep nothing afterwards. The call
    // returns nothing that is used here, so its outcome reaches the contact through the adapter.
    TContactNameFieldsOf fields(*this);
    TContactFullNameMgr(fields, TContactNameOptions::Current()).ComposeFullName();
}

void TContact::DetectFullNameOrder()
{
    TContactNameFieldsOf fields(*this);
    TContactFullNameMgr(fields, TContactNameOptions::Current()).DetectFullNameOrder();
}

void TContact::SplitFullName()
{
    TContactNameFieldsOf fields(*this);
    TContactFullNameMgr(fields, TContactNameOptions::Current()).SplitFullName();
}

void TContact::MakeFullNameAbbr()
{
    TContactNameFieldsOf fields(*this);
    TContactFullNameMgr(fields, TContactNameOptions::Current()).MakeFullNameAbbr();
}

void TContact::ComposeTitle()
{
    // The title handlers follow the same pattern as the full name ones, with TContactTitleMgr. The
    // current name options are fetched on each call.
    TContactNameFieldsOf fields(*this);
    TContactTitleMgr(fields, TContactNameOptions::Current()).ComposeTitle();
}

void TContact::DetectTitleOrder()
{
    TContactNameFieldsOf fields(*this);
    TContactTitleMgr(fields, TContactNameOptions::Current()).DetectTitleOrder();
}

void TContact::MakeTitleAbbr()
{
    TContactNameFieldsOf fields(*this);
    TContactTitleMgr(fields, TContactNameOptions::Current()).MakeTitleAbbr();
}
