/*
 * Reads a label row's colour and type, and runs the statements that touch a label table or the
 * records using it. The mapper deletes a label only after detaching the records that name it, and
 * finds their table from the label table's name. The gateway goes by class name instead: the class
 * registry supplies table and column names, so one body serves both kinds of label.
 */
#include "EventLabel.h"

#include "EventInfo.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

int TEventTaskLabelBase::GetColor() const
{
    return FieldByName(QStringLiteral("C_Color")).AsInteger();
}

int TEventTaskLabelBase::GetLabelType() const
{
    return FieldByName(QStringLiteral("C_LabelType")).AsInteger();
}

// --- mapper ------------------------------------------------------------------------

QString TEventTaskLabelMapperBase::RecordTableOf(const QString &labelTable)
{
    const QString suffix = QStringLiteral("Label");
    YC_ASSERT(labelTable.endsWith(suffix, Qt::CaseInsensitive));
    // "T_TaskLabel" has 11 characters; without the 5 of the suffix, "T_Task" is left.
    return labelTable.left(labelTable.size() - suffix.size());
}

void TEventTaskLabelMapperBase::Delete(TDomainObject *object)
{
    YC_ASSERT(dynamic_cast<TEventTaskLabelBase *>(object) != nullptr);
    const QString recordTable = RecordTableOf(object->GetTableName());
    const QString detach = QStringLiteral("UPDATE %s SET C_LabelID = NULL, C_Color = %d WHERE C_LabelID = %d");
    ExecSQL(FormatArgs(detach, recordTable, DefaultEventColor, object->GetID()));
    // Changed occurrences carry a label of their own; the foreign key would
    // refuse the delete while one still names it.
    if (recordTable.compare(QLatin1String("T_Event"), Qt::CaseInsensitive) == 0)
        ExecSQL(FormatArgs(detach, QStringLiteral("T_EventItem"), DefaultEventColor, object->GetID()));
    THeDataMapper::Delete(object);
}

// --- gateway -----------------------------------------------------------------------

void TEventTaskLabelGatewayBase::UpdateName(const QString &labelClassName, int id, const QString &name)
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(labelClassName);
    TycConnectionBase &connection = THeDataGateway::Connection();
    // Writes straight to the table without making a label object, so the save steps of the object
    // do not run. The name is free text and goes through StrToSQL; table and column names come
    // from the registry.
    connection.ExecSQL(FormatArgs(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d"), info.tableName,
                                  info.nameFieldName, connection.StrToSQL(name), info.keyFieldName, id));
}

IDataSetSourcePtr TEventTaskLabelGatewayBase::FindAll(const QString &labelClassName)
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(labelClassName);
    return THeDataGateway::FindAll(info.tableName, ckReadOnly);
}
