#include "ycBaseForm.h"

#include "ModalFormMonitor.h"
#include "ycUIUtils.h"

#include <QApplication>

namespace {

QWidget *OwnerWindowOf(QWidget *owner)
{
    return owner ? TUIUtils::GetForm(owner) : nullptr;
}

} // namespace

TycBaseForm::TycBaseForm(QWidget *owner, Qt::WindowFlags flags)
    : QDialog(OwnerWindowOf(owner), flags)
{
}

int TycBaseForm::ShowModal()
{
    TModalFormMonitor *monitor = TModalFormMonitor::Instance();
    monitor->SetModalForm(this);
    // Only this form's own registration goes: a nested form's stays, and
    // the form may be freed while its loop runs.
    struct Unregister
    {
        TModalFormMonitor *monitor;
        const void *form;
        ~Unregister() { monitor->ClearModalForm(form); }
    } unregister{monitor, this};
    return exec();
}

TycAppWindowBaseForm::TycAppWindowBaseForm(QObject *owner)
    : TycBaseForm(nullptr, Qt::Window)
    , m_owner(owner)
{
    // A parent would make this a transient window of the owner, hidden and
    // minimised with it; the lifetime link is kept by hand instead.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this]() { delete this; });
}

QWidget *GetDialogOwnerForm(QObject *owner)
{
    if (auto *widget = qobject_cast<QWidget *>(owner))
        return TUIUtils::GetForm(widget);
    return QApplication::activeWindow();
}
