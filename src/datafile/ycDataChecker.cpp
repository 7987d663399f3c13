/*
 * Runs a step and turns what it raises into a false result with a message. The Check variants pack
 * the callable into a TCallProcInfo for Execute, which sorts the exceptions by type. A field error
 * goes through FindFieldControl, which asks the editor's own map first and then walks its control
 * tree. The walk and the focusing use the one service chosen by g_service, shared by all callers.
 */
#include "ycDataChecker.h"

#include "ycDataSchema.h"
#include "db/ycDataSet.h"
#include "util/ycMsgBox.h"

#include <QMetaObject>
#include <QVariant>

namespace {

TQObjectControlService g_defaultService;
// Not owned: whoever installs a service keeps it alive until another one is set. nullptr selects
// g_defaultService.
IDataControlService *g_service = nullptr;

QString WithoutColumnPrefix(const QString &name)
{
    // May build the schema on first use; with no registered class the name stays as it is.
    const TycDataSchema *schema = TycDataSchema::Instance(true);
    return schema ? schema->RemoveColumnPrefix(name) : name;
}

bool SameColumn(const QString &a, const QString &b)
{
    return WithoutColumnPrefix(a).compare(WithoutColumnPrefix(b), Qt::CaseInsensitive) == 0;
}

void InvokeIfPresent(QObject *control, const char *slot, const char *signature)
{
    // invokeMethod warns about a missing method, so a control without the slot is passed over
    // here. The signature must be in normalized form to be found.
    if (control->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(control, slot, Qt::DirectConnection);
}

// Depth first: the binding before the children, the names after them.
QObject *Walk(QObject *control, const QString &column, quint8 flags)
{
    IDataControlService &service = TycDataChecker::ControlService();
    // The binding test gets the full column name; only the name tests below strip the prefix.
    if ((flags & csfBinding) && !(flags & csfStrict) && service.IsBoundTo(control, column))
        return control;
    // Children come before the container's own name: for "City", a panel "CityPanel" holding an
    // edit "CityEdit" yields the edit.
    for (QObject *child : service.ChildControls(control))
        if (QObject *found = Walk(child, column, flags))
            return found;
    const QString name = WithoutColumnPrefix(control->objectName());
    const QString wanted = WithoutColumnPrefix(column);
    if ((flags & csfExactName) && name.compare(wanted, Qt::CaseInsensitive) == 0)
        return control;
    // The flags are tried per control, not in separate passes: for "Name", an earlier "FirstName"
    // is returned before a later "Name".
    if ((flags & csfPartialName) && name.contains(wanted, Qt::CaseInsensitive))
        return control;
    return nullptr;
}

} // namespace

// ============================================================== TCtrlFieldMap

void TCtrlFieldMap::Add(QObject *control, const QString &columnName, const QString &tableName)
{
    TycObjectList<TCtrlFieldMapItem>::Add(new TCtrlFieldMapItem{control, columnName, tableName});
}

QObject *TCtrlFieldMap::FindControl(const QString &columnName, const QString &tableName,
                                    const QString &defaultTableName, bool strict) const
{
    for (const TCtrlFieldMapItem *item : *this) {
        if (!SameColumn(item->columnName, columnName))
            continue;
        // An entry without a table stands for the default one: with the default "Orders" it
        // matches a search for "orders".
        const bool tableMatches =
            item->tableName.compare(tableName, Qt::CaseInsensitive) == 0
            || (item->tableName.isEmpty() && defaultTableName.compare(tableName, Qt::CaseInsensitive) == 0);
        // Not strict: the first entry of the column wins whatever its table. Its pointer is null
        // once the control is destroyed, and FindFieldControl then goes on to the walk.
        if (!strict || tableMatches)
            return item->control;
    }
    return nullptr;
}

// ============================================================== default service

QList<QObject *> TQObjectControlService::ChildControls(QObject *control) const
{
    QList<QObject *> children;
    for (QObject *child : control->children())
        if (child->isWidgetType() || !control->isWidgetType())
            children << child;
    return children;
}

bool TQObjectControlService::IsBoundTo(QObject *control, const QString &columnName) const
{
    const QVariant source = control->property(DataSourceProperty);
    // An absent property gives an invalid variant, and a null object means no source is attached.
    if (!source.isValid() || (source.canConvert<QObject *>() && !source.value<QObject *>()))
        return false;
    return control->property(DataFieldProperty).toString().compare(columnName, Qt::CaseInsensitive) == 0;
}

void TQObjectControlService::FocusControl(QObject *control)
{
    InvokeIfPresent(control, "setFocus", "setFocus()");
    InvokeIfPresent(control, "selectAll", "selectAll()");
}

// ============================================================== TycDataChecker

IDataControlService *TycDataChecker::SetControlService(IDataControlService *service)
{
    // May be nullptr; passing that back later restores the default service.
    IDataControlService *previous = g_service;
    g_service = service;
    return previous;
}

IDataControlService &TycDataChecker::ControlService()
{
    return g_service ? *g_service : g_defaultService;
}

QObject *TycDataChecker::FindFieldControl(const IDataEditor &editor, const QString &columnName,
                                          const QString &tableName)
{
    const quint8 flags = editor.GetControlSearchFlags();
    // Only the map takes the table into account; the walk below searches by column alone.
    if (flags & csfControlMap) {
        TCtrlFieldMap map;
        editor.FillControlFieldMap(map);
        if (QObject *control = map.FindControl(columnName, tableName, editor.GetDefaultTableName(), flags & csfStrict))
            return control;
    }
    QObject *root = editor.GetRootControl();
    return root ? Walk(root, columnName, flags) : nullptr;
}

bool TycDataChecker::Execute(IDataEditor *editor, const TCallProcInfo &call, QString &message, bool show)
{
    message.clear();
    try {
        // The field error handler must stay above the one for Exception, its base class, or no
        // control would get the focus. Exceptions of unrelated types pass on to the caller.
        TProcCaller::Call(call);
        return true;
    } catch (const EycInvalidFieldValueException &e) {
        if (editor)
            if (QObject *control = FindFieldControl(*editor, e.ColumnName(), e.TableName()))
                ControlService().FocusControl(control);
        message = e.Message();
    } catch (const EDataSetAbort &e) {
        message = e.Message();
        return false; // a silent refusal
    } catch (const Exception &e) {
        message = e.Message();
    }
    if (show)
        TMsgBoxUtils::ShowInfo(message);
    return false;
}

bool TycDataChecker::Check(IDataEditor *editor, std::function<void()> method)
{
    TCallProcInfo call;
    TProcCaller::SetProc(call, std::move(method));
    QString message;
    return Execute(editor, call, message, true);
}

bool TycDataChecker::CheckWithArg(TDomainObject *object, IDataEditor *editor,
                                  std::function<void(TDomainObject *)> method)
{
    TCallProcInfo call;
    TProcCaller::SetArgProc(object, call, std::move(method));
    QString message;
    return Execute(editor, call, message, true);
}

bool TycDataChecker::CheckSilent(IDataEditor *editor, QString &message, std::function<void()> method)
{
    TCallProcInfo call;
    TProcCaller::SetProc(call, std::move(method));
    return Execute(editor, call, message, false);
}
