#pragma once
// Per-type corrections of imported records: where a pseudo-field lands,
// how a value joins what a column already holds, and what is put right once
// all values are in (dates outside their calendar, codes out of range).

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDomainObject;
class TField;

class TImportInfoHelper
{
public:
    virtual ~TImportInfoHelper() = default;

    virtual void BeforeImport(TDomainObject &record) {}
    virtual void AfterImport(TDomainObject &record) {}
    virtual QString TargetColumnOf(const QString &fieldName) const { return fieldName; }
    // An empty text never overwrites a text a column already holds (two
    // source columns may feed one field).
    virtual void AssignValue(TField &column, const QString &fieldName, const QVariant &value);
};

class TImportContactHelper : public TImportInfoHelper
{
public:
    // An imported contact holds what its file holds: the default country is
    // for a contact typed in the editor.
    void BeforeImport(TDomainObject &record) override;
    // The full name and then the title go in last, when the parts, company
    // and e-mail are there to tell the order that composes them.
    void AfterImport(TDomainObject &record) override;
    // A second street is a second line of the first.
    void AssignValue(TField &column, const QString &fieldName, const QVariant &value) override;

private:
    void AssignNames(TDomainObject &record);

    QVariant m_fullName;
    QVariant m_title;
};

class TImportEventHelper : public TImportInfoHelper
{
public:
    void AfterImport(TDomainObject &record) override;
    QString TargetColumnOf(const QString &fieldName) const override;
    // "_Date" and "_Time" pseudo-fields each set their part of the moment,
    // whichever of the two columns comes first.
    void AssignValue(TField &column, const QString &fieldName, const QVariant &value) override;
};

class TImportTaskHelper : public TImportEventHelper
{
public:
    void AfterImport(TDomainObject &record) override;
};

class TImportDiaryHelper : public TImportInfoHelper
{
public:
    void AfterImport(TDomainObject &record) override;
};

class TImportEmailAccountHelper : public TImportInfoHelper
{
public:
    void AfterImport(TDomainObject &record) override;
};

// Record class name -> helper; a class without an entry gets the base helper.
class ImportHelperClassMap
{
public:
    using TFactory = std::function<std::unique_ptr<TImportInfoHelper>()>;
    static void Register(const QString &className, TFactory factory);
    static std::unique_ptr<TImportInfoHelper> CreateFor(const QString &className);
    // The five helpers of the program's record types.
    static void RegisterDefaults();
};
