#pragma once
// The Calendar page of the options dialog: the work week and working hours,
// the first day of week and first week of year, the Today page's settings
// (kept in the data file) and the alternate calendar.

#include "OptionsBaseFrame.h"

#include <QUuid>
#include <memory>

namespace Ui {
class CalendarOptionsFrame;
}
class QComboBox;

class TCalendarOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TCalendarOptionsFrame(QWidget *parent = nullptr);
    ~TCalendarOptionsFrame() override;

    QString GetTitle() const override { return QStringLiteral("Calendar"); }
    int GetImageIndex() const override;
    bool CheckBeforeLeave(const TShowOptionsPage &showPage) override;
    // Without an open data file the Today settings have nowhere to be kept:
    // they are disabled and neither read nor written.
    void LoadOptions() override;
    TOptionsChangeKinds SaveOptions() override;

private:
    quint8 CheckedWorkdays() const;
    int FirstWeekRuleToSave() const;
    QUuid SpareCalendarToSave() const;
    bool MayChangeSpareCalendar() const;
    void UpdateCalendarListEnabled();
    bool RefuseLeaving(const TShowOptionsPage &showPage, const QString &message, QComboBox *box);

    std::unique_ptr<Ui::CalendarOptionsFrame> m_ui;
    // A stored rule 0 (the locale's) has no item and shows as the first
    // one; only a choice of the user replaces it.
    int m_loadedFirstWeekIndex = -1;
    bool m_firstWeekChosen = false;
    // A stored day count outside 1-100 shows clamped; it is kept unless the
    // user changes the count.
    int m_loadedShowDays = 0;
};
