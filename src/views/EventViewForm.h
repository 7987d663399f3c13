#pragma once
// The events' record view: a recurring event at its next occurrence with the
// days left to it, rows in the event's colour.

#include "InfoViewBaseForm.h"

class TEventViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TEventViewForm(QWidget *parent = nullptr);

    TFindFieldInfoDynArray GetFindFields(int kind) const override;
    TFieldNameDisplayNamePairDynArray GetImportableFields() const override;
    TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting &setting) const override;

    // The text a cell of the date and time columns shows.
    QString CellText(int row, int column) const;

private:
    QVariant CellData(int row, int column, int role) const;
};

// Cell colours shared by the event and task grids: the row's colour unless
// it means none or the default.
QVariant EventTaskRowBackground(const QVariant &colorValue);
