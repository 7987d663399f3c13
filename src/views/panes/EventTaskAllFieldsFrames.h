#pragma once
// The details panes of events and tasks. The event pane reads the row as the
// event list shows it (a series at its occurrence) and counts the days left
// against the moment the list was opened.

#include "InfoAllFieldsFrame.h"
#include "util/ycDateTime.h"

#include <functional>

class TEventAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TEventAllFieldsFrame(QWidget *parent = nullptr);

    // The moment "Days Left" counts from (the view gives its list moment);
    // without one, or when it answers NullDate, now.
    using TReferenceTime = std::function<TDateTime()>;
    void SetReferenceTime(TReferenceTime source);
    TDateTime ReferenceTime() const;

    bool IsFieldInRange(const TRow &row, const TField *field) const override;

private:
    bool IsAllDay() const;

    TReferenceTime m_referenceTime;
};

class TTaskAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TTaskAllFieldsFrame(QWidget *parent = nullptr);
};
