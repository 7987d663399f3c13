#pragma once
// The contacts' record view: every contact column, sorted by title (or full
// name) at first, instant-messenger captions following the options.

#include "InfoViewBaseForm.h"

class TContactViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TContactViewForm(QWidget *parent = nullptr);
    ~TContactViewForm() override;

    bool IsContactPage() const override { return true; }
    void UpdateIMCaptions();

protected:
    void AfterViewSettingApplied() override;
    void OptionsChanged(int kinds) override;

private:
    // By title when it shows, else by full name; false when neither shows.
    bool SortByShownName();
};
