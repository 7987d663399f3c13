#pragma once
// A person or company in the address book: one row of T_Contact and an
// ordered list of photos. While the contact is edited its full name, title
// and their initials follow the name parts (ycContactFieldRelations.h); before
// a save the numbered phone and e-mail slots are closed up; and the birthday,
// anniversary and title as last loaded or saved are remembered, so that the
// mapper can tell which reminder events must follow a save.

#include "ycContactPhotos.h"
#include "util/ycDateTime.h"
#include "ycInfoBase.h"

#include <QStringList>
#include <functional>
#include <memory>

class TContactFieldRelations;

// Typed access to the columns the model logic uses; every other column is
// reached by name.
class TContactRec : public TInfoObject
{
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }

    QString GetFirstName() const;
    void SetFirstName(const QString &value);
    QString GetMiddleName() const;
    void SetMiddleName(const QString &value);
    QString GetLastName() const;
    void SetLastName(const QString &value);
    QString GetNickname() const;
    void SetNickname(const QString &value);
    QString GetFullName() const;
    void SetFullName(const QString &value);
    int GetFullNameOrder() const; // TFullNameOrder
    void SetFullNameOrder(int value);
    QString GetFullNameAbbr() const;
    QString GetTitle() const;
    void SetTitle(const QString &value);
    int GetTitleOrder() const; // TContactTitleOrder
    void SetTitleOrder(int value);
    QString GetTitleAbbr() const;
    QString GetCompany() const;
    void SetCompany(const QString &value);
    int GetGender() const; // TContactGender
    void SetGender(int value);
    int GetMailingAddressType() const; // TMailingAddressType
    void SetMailingAddressType(int value);
    QString GetHomeCountry() const;
    void SetHomeCountry(const QString &value);
    QString GetBusinessCountry() const;
    void SetBusinessCountry(const QString &value);

    // NullDate when empty.
    TDateTime GetBirthday() const;
    void SetBirthday(TDateTime value);
    int GetBirthdayCalendarID() const;
    void SetBirthdayCalendarID(int value);
    bool GetRemindBirthday() const;
    void SetRemindBirthday(bool value);
    TDateTime GetAnniversary() const;
    void SetAnniversary(TDateTime value);
    int GetAnniversaryCalendarID() const;
    void SetAnniversaryCalendarID(int value);
    bool GetRemindAnniversary() const;
    void SetRemindAnniversary(bool value);

protected:
    QString Text(const QString &column) const;
    void SetText(const QString &column, const QString &value);
    bool Flag(const QString &column) const;
    void SetFlag(const QString &column, bool value);
};

class TContact : public TContactRec
{
    YC_INFO_CLASS(TContact)
public:
    TContact();
    ~TContact() override;

    // The four groups of numbered slots (business phones, home phones,
    // mobiles, e-mails), each in slot order.
    static const QList<QStringList> &SlotGroups();

    // The calendar new contacts' dates recur in: the calendar manager installs
    // its default calendar here; without it the file's Gregorian calendar is used.
    static void SetDefaultCalendarIDProvider(std::function<int()> provider);
    static int GetDefaultCalendarID();

    // Created on first call; a stored contact's list is read from the file.
    TContactPhotos &GetPhotos();
    TContactPhotos *FindPhotos() const { return m_photos.get(); }
    bool IsPhotosModified() const;

    // Compared with the values of the last load or save.
    bool IsTitleChanged() const; // without regard to case
    bool IsBirthdayChanged() const;
    bool IsAnniversaryChanged() const;
    bool IsRemindBirthdayChanged() const;
    bool IsRemindAnniversaryChanged() const;
    void RememberLoadedValues();

    // The editor's drop-downs: the default order's text first, no empty
    // text, no text twice.
    QStringList GetFullNameChoices() const;
    QStringList GetTitleChoices() const;

    // --- domain-object steps ---
    void BeforeSave() override;
    void InitNew() override;
    void Assign(const TDomainObject &source) override;
    void CurrentRowChanged() override;
    void RegisterFieldHandlers() override;
    bool GetModified() const override;
    void SetModified(bool modified) override;
    void AfterClone() override;
    // "Copy of <full name>"; the title follows through the name rules. A
    // contact without a full name gets "Copy of <title>".
    void MakeCopyName() override;

private:
    friend class TContactFieldRelations;
    // Field handlers (subscribed by TContactFieldRelations).
    void ComposeFullName();
    void DetectFullNameOrder();
    void SplitFullName();
    void MakeFullNameAbbr();
    void ComposeTitle();
    void DetectTitleOrder();
    void MakeTitleAbbr();

    TContactPhotos &EnsurePhotos();
    void ClearRemindersWithoutDates();
    void CompactSlots();
    void CompactSlotGroup(const QStringList &columns);

    std::unique_ptr<TContactPhotos> m_photos;
    std::unique_ptr<TContactFieldRelations> m_fieldRelations;
    QString m_rememberedTitle;
    TDateTime m_rememberedBirthday = NullDate;
    int m_rememberedBirthdayCalendarID = NoneID;
    TDateTime m_rememberedAnniversary = NullDate;
    int m_rememberedAnniversaryCalendarID = NoneID;
    bool m_rememberedRemindBirthday = false;
    bool m_rememberedRemindAnniversary = false;
};
