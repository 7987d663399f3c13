#pragma once
// A record type as a value: what the rest of the program asks of a record
// class without holding a record (captions, images, columns, the default
// view layout, its GUID and its id in the open file). The user interface
// never names a record type; it holds a `const TInfoClass &` and asks it.
// There is one TInfoClass per record class, so classes compare by address.

#include "domain/ycDomainBase.h"
#include "ycViewSettings.h"

#include <QString>
#include <QStringList>
#include <QUuid>

class TInfoObject;

// The fixed description of one record type; the eleven live as a table in
// ycInfoClassTable.cpp. Captions are untranslated source texts.
struct TInfoClassDescription
{
    const char *className;
    const char *guid; // registry form, "{XXXXXXXX-...}"
    const char *typeName;
    const char *pluralName;
    const char *allRecordsCaption;
    const char *deletedRecordsCaption;
    const char *myRecordsCaption;
    const char *contentFieldName;
    const char *contentCaption;
    int typeImage;
    int allRecordsImage;
    int allRecordsSelectedImage;
    TGeneralViewSettingDefaults defaults;
    QStringList abbrFieldNames;
};

class TInfoClass
{
public:
    TInfoClass(const TInfoClassDescription &description, const TDomainClassInfo &domainClass);
    virtual ~TInfoClass() = default;
    TInfoClass(const TInfoClass &) = delete;
    TInfoClass &operator=(const TInfoClass &) = delete;

    // The class of a record class by its domain class; asserts that the
    // class is one of the eleven record types.
    static const TInfoClass &Of(const TDomainClassInfo &domainClass);
    // nullptr when the name is not a record class (the name is exact).
    static const TInfoClass *FindByClassName(const QString &className);
    // The fixed descriptions, in no particular order.
    static const std::vector<TInfoClassDescription> &Descriptions();

    const QString &ClassName() const { return m_domainClass.className; }
    const QString &TableName() const { return m_domainClass.tableName; }
    const QString &KeyFieldName() const { return m_domainClass.keyFieldName; }
    const QString &NameFieldName() const { return m_domainClass.nameFieldName; }
    const TDomainClassInfo &DomainClass() const { return m_domainClass; }

    QUuid GetInfoTypeGUID() const { return m_guid; }
    // Upper case with braces, as T_InfoType stores it.
    QString GetInfoTypeGUIDString() const;
    static QString GUIDToString(const QUuid &guid);
    // Raises EConvertError for a text that is not a GUID.
    static QUuid StringToGUID(const QString &text);

    // The id of the type in the open data file; raises when the file has no
    // row for the type's GUID.
    int GetInfoTypeID() const;

    virtual QString GetContentFieldName() const;
    virtual QString GetContentCaption() const;
    virtual QString GetInfoTypeName() const;
    virtual QString GetInfoTypePluralName() const;
    virtual QString GetAllRecordsCaption() const;
    virtual QString GetDeletedRecordsCaption() const;
    virtual QString GetMyRecordsCaption() const;
    virtual int GetInfoTypeImageIndex() const { return m_description.typeImage; }
    virtual int GetAllRecordsImageIndex() const { return m_description.allRecordsImage; }
    virtual int GetAllRecordsSelectedImageIndex() const { return m_description.allRecordsSelectedImage; }
    virtual int GetDeletedRecordsImageIndex() const { return 20; }
    virtual int GetDeletedRecordsSelectedImageIndex() const { return 20; }
    virtual int GetRootFolderImageIndex() const { return 64; }
    virtual int GetRootFolderSelectedImageIndex() const { return 64; }
    virtual int GetFolderImageIndex() const { return 18; }
    virtual int GetFolderSelectedImageIndex() const { return 19; }
    virtual TGeneralViewSettingDefaults GetDefaultGeneralViewSetting() const { return m_description.defaults; }
    virtual QString GetDefaultStretchColumnName() const { return NameFieldName(); }
    // Columns of upper-case initials that the quick locate and filter search.
    virtual QStringList GetAbbrFieldNames() const { return m_description.abbrFieldNames; }

    // A record of this class: loaded by id, or new with the none id.
    TDomainObjectPtr<TInfoObject> Create(int id = NoneID, bool updatable = true) const;
    TDomainObjectPtr<TInfoObject> CreateFromRow(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable,
                                                bool copyRow) const;

private:
    static QString Translated(const char *text);

    const TInfoClassDescription &m_description;
    const TDomainClassInfo &m_domainClass;
    QUuid m_guid;
};

// Declares a record class: its domain identity and its record type. Put it
// first in the class body: YC_INFO_CLASS(TNote)
#define YC_INFO_CLASS(Class)                                                                     \
    YC_DOMAIN_CLASS(Class)                                                                       \
public:                                                                                          \
    static const TInfoClass &StaticInfoClass() { return TInfoClass::Of(StaticClassInfo()); }     \
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }                   \
                                                                                                 \
private:
