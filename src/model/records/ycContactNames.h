#pragma once
// A contact's full name and title: composed from their parts in an order,
// matched back to the order that composes them when typed by hand, a typed
// full name split into its parts, and the initials indexes written beside
// them. The rules read and write the contact through IContactNameFields, so
// they run the same over a record and over plain values.
//
// The managers are short-lived: built for one computation over one contact
// with the options of that moment, they create the surname and abbreviation
// services the options name and free them when done.

#include <QString>
#include <QStringList>
#include <optional>

class TDomainObject;
class TOptions;

// The contact as the name rules see it. Order columns read 0 when NULL.
class IContactNameFields
{
public:
    virtual ~IContactNameFields() = default;
    virtual QString GetText(const QString &column) const = 0;
    virtual void SetText(const QString &column, const QString &value) = 0;
    virtual int GetOrder(const QString &column) const = 0;
    virtual void SetOrder(const QString &column, int value) = 0;
};

// The fields of a record's current row. A value equal to the stored one is
// not written again: every write runs the column's change handlers, and the
// rules write columns whose handlers lead back to them.
class TContactNameFieldsOf : public IContactNameFields
{
public:
    explicit TContactNameFieldsOf(TDomainObject &object) : m_object(object) {}
    QString GetText(const QString &column) const override;
    void SetText(const QString &column, const QString &value) override;
    int GetOrder(const QString &column) const override;
    void SetOrder(const QString &column, int value) override;

private:
    TDomainObject &m_object;
};

// The options the name rules read. Built over the user's options, each value
// is read on first use within the one computation: a rule that needs none of
// them reads nothing. Built empty, every order is 0 and no service is named
// until set (for callers that hold the values already).
class TContactNameOptions
{
public:
    TContactNameOptions() = default;
    explicit TContactNameOptions(const TOptions &source) : m_source(&source) {}
    // Over TOptions::Instance().
    static TContactNameOptions Current();

    int DefaultFullNameOrder() const;
    int DefaultEngFullNameOrder() const;
    int EnterContactNameKind() const;
    int DefaultContactTitleOrder() const;
    QString SurnameManager() const; // a GUID text; empty: none
    QString AbbrArithmetic() const;

    TContactNameOptions &SetDefaultFullNameOrder(int value);
    TContactNameOptions &SetDefaultEngFullNameOrder(int value);
    TContactNameOptions &SetEnterContactNameKind(int value);
    TContactNameOptions &SetDefaultContactTitleOrder(int value);
    TContactNameOptions &SetSurnameManager(const QString &guid);
    TContactNameOptions &SetAbbrArithmetic(const QString &guid);

private:
    template <typename T, typename Getter>
    T Read(std::optional<T> &cache, Getter getter) const;

    const TOptions *m_source = nullptr;
    mutable std::optional<int> m_defaultFullNameOrder;
    mutable std::optional<int> m_defaultEngFullNameOrder;
    mutable std::optional<int> m_enterContactNameKind;
    mutable std::optional<int> m_defaultContactTitleOrder;
    mutable std::optional<QString> m_surnameManager;
    mutable std::optional<QString> m_abbrArithmetic;
};

class TContactFullNameMgr
{
public:
    TContactFullNameMgr(IContactNameFields &contact, TContactNameOptions options);

    // The full name in an order 1..10; empty for any other order.
    QString ComposeInOrder(int order) const;
    static QString ComposeInOrder(const QString &first, const QString &middle, const QString &last, int order);
    // Adds a part: with blank joining after a blank, with tight joining
    // directly, except between two ASCII letters or digits (王小明, 王Mary, Smith Mary).
    static void AppendPart(QString &text, const QString &part, bool tight);

    // Field rules, run by the contact's field relations.
    void ComposeFullName();
    void DetectFullNameOrder();
    void SplitFullName();
    void MakeFullNameAbbr();

    // The full-name drop-down: the default order's composition first, then
    // orders 1 to 10; no empty text, no text twice.
    QStringList FullNameChoices() const;

private:
    void SplitByDelimiters(const QString &fullName);
    void SplitBySurname(const QString &fullName);
    void AssignPieces(const QStringList &pieces, int order);

    IContactNameFields &m_contact;
    TContactNameOptions m_options;
};

class TContactTitleMgr
{
public:
    TContactTitleMgr(IContactNameFields &contact, TContactNameOptions options);

    // The title in an order 1..5; empty for any other order.
    QString ComposeInOrder(int order) const;

    void ComposeTitle();
    void DetectTitleOrder();
    void MakeTitleAbbr();

    // The title drop-down: the default order's composition, then orders 1 to 5.
    QStringList TitleChoices() const;

private:
    IContactNameFields &m_contact;
    TContactNameOptions m_options;
};
