#pragma once
// The Event page of the options dialog: the names of the event labels. The
// built-in labels keep their names; the four custom ones can be renamed.

#include "OptionsBaseFrame.h"

#include <memory>

namespace Ui {
class EventOptionsFrame;
}
class TEventTaskLabelOptionsController;

class TEventOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TEventOptionsFrame(QWidget *parent = nullptr);
    ~TEventOptionsFrame() override;

    QString GetTitle() const override;
    int GetImageIndex() const override;
    bool CheckBeforeLeave(const TShowOptionsPage &showPage) override;
    void LoadOptions() override;
    TOptionsChangeKinds SaveOptions() override;

private:
    std::unique_ptr<Ui::EventOptionsFrame> m_ui;
    std::unique_ptr<TEventTaskLabelOptionsController> m_controller;
};
