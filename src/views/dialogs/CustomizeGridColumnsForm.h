#pragma once
// "Show Fields": which columns a record list shows, and in what order.

#include <QDialog>
#include <memory>

class TCustomizeGridColumnsFrame;
class TGridViewCustomizer;
class TGridViewSetting;

namespace Ui {
class CustomizeGridColumnsForm;
}

class TCustomizeGridColumnsForm : public QDialog
{
    Q_OBJECT

public:
    // Reads the grid's current layout into the setting first.
    TCustomizeGridColumnsForm(TGridViewSetting &setting, TGridViewCustomizer &customizer, QWidget *owner = nullptr);
    ~TCustomizeGridColumnsForm() override;

    // True when the person chose OK; the grid then shows the new layout.
    static bool Execute(TGridViewSetting &setting, TGridViewCustomizer &customizer, QWidget *owner);

    TCustomizeGridColumnsFrame *ColumnsFrame() const { return m_frame; }
    void accept() override;

private:
    std::unique_ptr<Ui::CustomizeGridColumnsForm> ui;
    TGridViewSetting &m_setting;
    TGridViewCustomizer &m_customizer;
    TCustomizeGridColumnsFrame *m_frame;
};
