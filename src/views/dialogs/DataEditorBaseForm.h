#pragma once
// The base of every window whose fields are checked by the data checker: an
// invalid field's message focuses the control found through this editor.

#include "ycBaseForm.h"
#include "ycDataChecker.h"

class TDataEditorBaseForm : public TycBaseForm, public IDataEditor
{
    Q_OBJECT

public:
    explicit TDataEditorBaseForm(QWidget *owner = nullptr, Qt::WindowFlags flags = {});

    // IDataEditor
    quint8 GetControlSearchFlags() const override;
    QObject *GetRootControl() const override;
    void FillControlFieldMap(TCtrlFieldMap &map) const override;
    QString GetDefaultTableName() const override;
};
