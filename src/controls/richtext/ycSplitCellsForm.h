#pragma once
// "Splitting Cells": into how many columns and rows each selected cell is
// split, and whether the selection is merged first.

#include "ycBaseForm.h"

#include <memory>

namespace Ui {
class TycSplitCellsForm;
}

class TycSplitCellsForm : public TycBaseForm
{
    Q_OBJECT

public:
    explicit TycSplitCellsForm(QWidget *owner = nullptr);
    ~TycSplitCellsForm() override;

    int GetColCount() const;
    int GetRowCount() const;
    bool GetMergeBeforeSplit() const;

private:
    std::unique_ptr<Ui::TycSplitCellsForm> m_ui;
};
