#pragma once
// The contact's details pane: every contact column, with two more field
// ranges (business and home rows) and instant-messenger captions that
// follow the options.

#include "InfoAllFieldsFrame.h"

class TContactAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TContactAllFieldsFrame(QWidget *parent = nullptr);
    ~TContactAllFieldsFrame() override;

    TFieldRangeList GetFieldRanges() const override;
    bool IsFieldInRange(const TRow &row, const TField *field) const override;
    void UpdateIMCaptions();

    // "Male", "Female", empty for 2 or NULL.
    static QString GenderText(const QVariant &value);

protected:
    void OptionsChanged(int kinds) override;
};
