#pragma once
// The Task page of the options dialog: the names of the ten task labels.

#include "OptionsBaseFrame.h"

#include <memory>

namespace Ui {
class TaskOptionsFrame;
}
class TEventTaskLabelOptionsController;

class TTaskOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TTaskOptionsFrame(QWidget *parent = nullptr);
    ~TTaskOptionsFrame() override;

    QString GetTitle() const override;
    int GetImageIndex() const override;
    bool CheckBeforeLeave(const TShowOptionsPage &showPage) override;
    void LoadOptions() override;
    TOptionsChangeKinds SaveOptions() override;

private:
    std::unique_ptr<Ui::TaskOptionsFrame> m_ui;
    std::unique_ptr<TEventTaskLabelOptionsController> m_controller;
};
