#include "HeInitialRows.h"

#include "util/ycException.h"
#include "util/ycFormat.h"

// The built-in labels of events and tasks. Colours are colour values with red
// in the low byte; the first means "the default colour".

namespace {

struct TLabelRow
{
    int color;
    const char *eventName; // nullptr: "Custom %d"
    int eventCustomNumber;
};

const TLabelRow Labels[THeInitialRows::LabelCount] = {
    //  colour     event name      custom no.
    {536870912, "None",        0},
    {8689404,   "Important",   0},
    {14982788,  "Business",    0},
    {6610596,   "Personal",    0},
    {7649020,   "Festival",    0},
    {16033476,  "Birthday",    0},
    {12897956,  "Anniversary", 0},
    {13952740,  nullptr,       1},
    {16051844,  nullptr,       2},
    {8703700,   nullptr,       3},
    {7661308,   nullptr,       4},
};

QString CustomLabelName(int number)
{
    return FormatArgs(QStringLiteral("Custom %d"), number);
}

const TLabelRow &Label(int labelType)
{
    YC_ASSERT(labelType >= 0 && labelType < THeInitialRows::LabelCount);
    return Labels[labelType];
}

} // namespace

int THeInitialRows::LabelColor(int labelType)
{
    return Label(labelType).color;
}

QString THeInitialRowsProvider::EventLabelName(int labelType) const
{
    const TLabelRow &row = Label(labelType);
    return row.eventName ? QString::fromLatin1(row.eventName) : CustomLabelName(row.eventCustomNumber);
}

QString THeInitialRowsProvider::TaskLabelName(int labelType) const
{
    return labelType == 0 ? QStringLiteral("None") : CustomLabelName(labelType);
}
