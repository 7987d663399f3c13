#pragma once
// How the calendar page opens stored records and what it shows beside the
// scheduler. The record editors and the task pane live in libraries of their
// own and register here once at start-up; a service nobody registered leaves
// its commands disabled.

#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class TInfoClass;

// The task pane inside the scheduler's control box.
class ICalendarTaskPane
{
public:
    virtual ~ICalendarTaskPane() = default;
    virtual QWidget *Widget() = 0;
    // Filters again, e.g. after the selected days changed.
    virtual void Refilter() = 0;
    // Whether what the pane lists depends on the selected days.
    virtual bool DependsOnSelectedDays() const = 0;
};

class TCalendarEditors
{
public:
    // Opens the editor of a stored record.
    using TOpenInfo = std::function<void(const TInfoClass &infoClass, int id)>;
    // Opens the editor of one occurrence: the key is its scheduled time.
    using TOpenInfoWithKey = std::function<void(const TInfoClass &infoClass, int id, const QVariant &key)>;
    using TCreateTaskPane = std::function<std::unique_ptr<ICalendarTaskPane>(QWidget *owner)>;

    TCalendarEditors() = delete;

    static void SetOpenInfo(TOpenInfo service);
    static const TOpenInfo &OpenInfo();
    static void SetOpenInfoWithKey(TOpenInfoWithKey service);
    static const TOpenInfoWithKey &OpenInfoWithKey();
    static void SetCreateTaskPane(TCreateTaskPane service);
    static const TCreateTaskPane &CreateTaskPane();
    static void Clear();
};
