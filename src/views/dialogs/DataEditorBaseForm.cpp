/*
 * Gives the data checker defaults for finding a field's control: four search ways are switched on,
 * the window is the root, and the field map and table name stay empty unless overridden.
 */
#include "DataEditorBaseForm.h"

TDataEditorBaseForm::TDataEditorBaseForm(QWidget *owner, Qt::WindowFlags flags)
    : TycBaseForm(owner, flags)
{
}

quint8 TDataEditorBaseForm::GetControlSearchFlags() const
{
    return csfBinding | csfExactName | csfPartialName | csfControlMap;
}

QObject *TDataEditorBaseForm::GetRootControl() const
{
    return const_cast<TDataEditorBaseForm *>(this);
}

void TDataEditorBaseForm::FillControlFieldMap(TCtrlFieldMap &) const
{
}

QString TDataEditorBaseForm::GetDefaultTableName() const
{
    return {};
}
