/*
 * Gives each record class one lasting description object and answers questions about the type from
 * it. Of finds the row in the fixed table by class name, pairs it with the domain class and keeps
 * the result, while FindByClassName goes the same way from a bare name. Captions are translated at
 * each call, and the type's id is looked up by GUID. Create and CreateFromRow build through the
 * domain object factory and then narrow the result to a record.
 */
#include "ycInfoClass.h"

#include "ycInfoBase.h"
#include "ycInfoTypes.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>

// Both arguments are kept by reference and must outlive this object. The GUID is parsed here, so a
// malformed one raises EConvertError on construction.
TInfoClass::TInfoClass(const TInfoClassDescription &description, const TDomainClassInfo &domainClass)
    : m_description(description), m_domainClass(domainClass), m_guid(StringToGUID(QLatin1String(description.guid)))
{
}

const TInfoClass &TInfoClass::Of(const TDomainClassInfo &domainClass)
{
    // The hash holds pointers, so the objects keep their addresses when it grows; callers keep
    // references and compare classes by address.
    static QHash<QString, std::shared_ptr<TInfoClass>> classes;
    if (const auto found = classes.value(domainClass.className))
        return *found;
    for (const TInfoClassDescription &description : Descriptions()) {
        if (domainClass.className == QLatin1String(description.className)) {
            auto infoClass = std::make_shared<TInfoClass>(description, domainClass);
            classes.insert(domainClass.className, infoClass);
            return *infoClass;
        }
    }
    RaiseAssertion(__FILE__, __LINE__, "a record class without a description");
}

const TInfoClass *TInfoClass::FindByClassName(const QString &className)
{
    for (const TInfoClassDescription &description : Descriptions())
        if (className == QLatin1String(description.className))
            return TDomainClassRegistry::IsRegistered(className)
                ? &Of(TDomainClassRegistry::Find(className))
                : nullptr;
    return nullptr;
}

QString TInfoClass::GUIDToString(const QUuid &guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

QUuid TInfoClass::StringToGUID(const QString &text)
{
    const QUuid guid = QUuid::fromString(text.trimmed());
    // fromString returns the null GUID for unreadable text as well as for the all-zero one, so the
    // text has to tell them apart. The all-zero form passes only with its braces.
    if (guid.isNull() && text.trimmed() != QLatin1String("{00000000-0000-0000-0000-000000000000}"))
        throw EConvertError(FormatArgs(QCoreApplication::translate("TInfoObject", "'%s' is not a valid GUID value"),
                                       text));
    return guid;
}

QString TInfoClass::GetInfoTypeGUIDString() const
{
    return GUIDToString(m_guid);
}

int TInfoClass::GetInfoTypeID() const
{
    // Looked up at each call and not kept, because the id belongs to the open data file and the
    // GUID does not.
    const TInfoType *type = TInfoTypeMgr::Instance().FindByGUID(m_guid);
    if (!type)
        throw Exception(FormatArgs(QCoreApplication::translate("TInfoObject",
                                                               "The data file has no record type %s (%s)."),
                                   ClassName(), GetInfoTypeGUIDString()));
    return type->GetID();
}

// The context must equal the one in the table's QT_TRANSLATE_NOOP marks; otherwise the source text
// comes back untranslated.
QString TInfoClass::Translated(const char *text)
{
    return QCoreApplication::translate("TInfoObject", text);
}

QString TInfoClass::GetContentFieldName() const
{
    return QLatin1String(m_description.contentFieldName);
}

QString TInfoClass::GetContentCaption() const
{
    return Translated(m_description.contentCaption);
}

QString TInfoClass::GetInfoTypeName() const
{
    return Translated(m_description.typeName);
}

QString TInfoClass::GetInfoTypePluralName() const
{
    return Translated(m_description.pluralName);
}

QString TInfoClass::GetAllRecordsCaption() const
{
    return Translated(m_description.allRecordsCaption);
}

QString TInfoClass::GetDeletedRecordsCaption() const
{
    return Translated(m_description.deletedRecordsCaption);
}

QString TInfoClass::GetMyRecordsCaption() const
{
    return Translated(m_description.myRecordsCaption);
}

TDomainObjectPtr<TInfoObject> TInfoClass::Create(int id, bool updatable) const
{
    return TInfoObject::Downcast(TDomainObject::CreateOf(ClassName(), id, updatable));
}

TDomainObjectPtr<TInfoObject> TInfoClass::CreateFromRow(const IDataSetSourcePtr &row, bool doAfterLoad,
                                                        bool updatable, bool copyRow) const
{
    return TInfoObject::Downcast(TDomainObject::CreateFromRowOf(ClassName(), row, doAfterLoad, updatable, copyRow));
}
