#pragma once
// "New Table": the number of columns and rows of a table to insert.

#include "ycBaseForm.h"

#include <memory>

namespace Ui {
class TycTableSizeForm;
}

class TycTableSizeForm : public TycBaseForm
{
    Q_OBJECT

public:
    explicit TycTableSizeForm(QWidget *owner = nullptr);
    ~TycTableSizeForm() override;

    int GetColCount() const;
    int GetRowCount() const;

private:
    std::unique_ptr<Ui::TycTableSizeForm> m_ui;
};
