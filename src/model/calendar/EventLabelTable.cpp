// The built-in labels of events and tasks, one table for each kind (their
// contents are equal today but the two lists are kept apart on purpose).
// Colours are colour values with red in the low byte.

#include "EventLabel.h"

#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCoreApplication>

namespace {

struct TBuiltInLabel
{
    int color;
    const char *eventName; // nullptr: "Custom %d" with customNumber
    int customNumber;
};

// clang-format off
const TBuiltInLabel EventLabels[TEventTaskLabelBase::BuiltInLabelCount] = {
    // colour      event name                                                  custom
    {0x20000000, QT_TRANSLATE_NOOP("TEventLabel", "None"),        0},
    {0x8496FC,   QT_TRANSLATE_NOOP("TEventLabel", "Important"),   0},
    {0xE49E84,   QT_TRANSLATE_NOOP("TEventLabel", "Business"),    0},
    {0x64DEA4,   QT_TRANSLATE_NOOP("TEventLabel", "Personal"),    0},
    {0x74B6FC,   QT_TRANSLATE_NOOP("TEventLabel", "Festival"),    0},
    {0xF4A6C4,   QT_TRANSLATE_NOOP("TEventLabel", "Birthday"),    0},
    {0xC4CEA4,   QT_TRANSLATE_NOOP("TEventLabel", "Anniversary"), 0},
    {0xD4E6E4,   nullptr,                                             1},
    {0xF4EE84,   nullptr,                                             2},
    {0x84CED4,   nullptr,                                             3},
    {0x74E6FC,   nullptr,                                             4},
};

const int TaskLabelColors[TEventTaskLabelBase::BuiltInLabelCount] = {
    0x20000000, 0x8496FC, 0xE49E84, 0x64DEA4, 0x74B6FC, 0xF4A6C4,
    0xC4CEA4,   0xD4E6E4, 0xF4EE84, 0x84CED4, 0x74E6FC,
};
// clang-format on

QString CustomName(int number)
{
    return FormatArgs(QCoreApplication::translate("TEventLabel", "Custom %d"), number);
}

bool IsBuiltInType(int labelType)
{
    return labelType >= 0 && labelType < TEventTaskLabelBase::BuiltInLabelCount;
}

} // namespace

int TEventLabel::GetDefaultLabelColor(int labelType)
{
    YC_ASSERT(IsBuiltInType(labelType));
    return EventLabels[labelType].color;
}

int TTaskLabel::GetDefaultLabelColor(int labelType)
{
    YC_ASSERT(IsBuiltInType(labelType));
    return TaskLabelColors[labelType];
}

QString TEventLabel::GetDefaultLabelName(int labelType)
{
    YC_ASSERT(IsBuiltInType(labelType));
    const TBuiltInLabel &label = EventLabels[labelType];
    return label.eventName ? QCoreApplication::translate("TEventLabel", label.eventName)
                           : CustomName(label.customNumber);
}

QString TTaskLabel::GetDefaultLabelName(int labelType)
{
    return labelType == 0 ? QCoreApplication::translate("TEventLabel", "None") : CustomName(labelType);
}
