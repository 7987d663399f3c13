#pragma once
// Runs a validation or save step for an editor: a failure becomes a message,
// and a failed field check puts the focus on the control of that field. The
// checker finds the control by walking the editor's controls as QObjects; the
// widget side (focusing, selecting the text, which children count) is behind
// IDataControlService, which the user interface may replace.

#include "util/ycObjectList.h"
#include "util/ycProcCaller.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class TDomainObject;

// Search flags of an editor.
enum TycControlSearchFlag : quint8 {
    csfStrict = 1,       // the control map must match the table too; bindings are not used
    csfBinding = 2,      // a control bound to a data source whose field is the column
    csfExactName = 4,    // the control's name is the column (both without the column prefix)
    csfPartialName = 8,  // the control's name contains the column (both without the prefix)
    csfControlMap = 16,  // the editor's own control map first
    csfDefault = csfBinding | csfExactName | csfPartialName | csfControlMap,
};

struct TCtrlFieldMapItem
{
    QPointer<QObject> control;
    QString columnName;
    QString tableName; // empty: the editor's default table
};

class TCtrlFieldMap : public TycObjectList<TCtrlFieldMapItem>
{
public:
    void Add(QObject *control, const QString &columnName, const QString &tableName = {});
    // The first entry for the column (compared without the column prefix and
    // letter case); strict: whose table is the given one, or is empty while
    // the default table is the given one.
    QObject *FindControl(const QString &columnName, const QString &tableName, const QString &defaultTableName,
                         bool strict) const;
};

class IDataEditor
{
public:
    virtual ~IDataEditor() = default;
    virtual quint8 GetControlSearchFlags() const = 0;
    virtual QObject *GetRootControl() const = 0;
    virtual void FillControlFieldMap(TCtrlFieldMap &map) const = 0;
    virtual QString GetDefaultTableName() const = 0;
};

class IDataControlService
{
public:
    virtual ~IDataControlService() = default;
    // The child controls searched below a control, in order.
    virtual QList<QObject *> ChildControls(QObject *control) const = 0;
    // Bound to a data source, and its data field is the column (letter case ignored).
    virtual bool IsBoundTo(QObject *control, const QString &columnName) const = 0;
    // Gives the control the focus and selects its whole text.
    virtual void FocusControl(QObject *control) = 0;
};

// The default service works on any QObject tree: below a widget only child
// widgets count; bindings are the properties "dataSource" and "dataField";
// focusing calls the control's setFocus and selectAll slots when it has them.
class TQObjectControlService : public IDataControlService
{
public:
    static constexpr const char *DataSourceProperty = "dataSource";
    static constexpr const char *DataFieldProperty = "dataField";

    QList<QObject *> ChildControls(QObject *control) const override;
    bool IsBoundTo(QObject *control, const QString &columnName) const override;
    void FocusControl(QObject *control) override;
};

class TycDataChecker
{
public:
    TycDataChecker() = delete;

    // Each answers True when the step did not raise. A field error focuses
    // its control; an error's message is shown as information.
    static bool Check(IDataEditor *editor, std::function<void()> method);
    static bool CheckWithArg(TDomainObject *object, IDataEditor *editor, std::function<void(TDomainObject *)> method);
    // Shows nothing; the error's message is returned.
    static bool CheckSilent(IDataEditor *editor, QString &message, std::function<void()> method);
    static bool Execute(IDataEditor *editor, const TCallProcInfo &call, QString &message, bool show);

    static QObject *FindFieldControl(const IDataEditor &editor, const QString &columnName, const QString &tableName);

    // Installs a service (not owned) and answers the one before; nullptr
    // restores the default.
    static IDataControlService *SetControlService(IDataControlService *service);
    static IDataControlService &ControlService();
};
