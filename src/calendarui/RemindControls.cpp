/*
 * Converts between a count of minutes and a pair of amount and unit boxes. The unit travels as the
 * unit box's item data, so that box must be filled with TTimeUnit values before these functions
 * are called.
 */
#include "RemindControls.h"

#include "EventTaskUtils.h"

#include <QComboBox>
#include <QStringList>

namespace {

void FillPresets(QComboBox *amountBox, TTimeUnit unit, qint64 amount)
{
    QStringList presets;
    TEventTaskUtils::FillRemindAmountStrings(presets, unit, true);
    // An editable box completes what is typed from its list: "1" would
    // read as the preset "10". The presets are offered, not imposed.
    amountBox->setCompleter(nullptr);
    amountBox->clear();
    amountBox->addItems(presets);
    // Comes last: clearing the box empties its text, and adding items to an empty box selects the
    // first one.
    amountBox->setEditText(QString::number(amount));
}

} // namespace

namespace RemindControls {

void ShowMinutes(QComboBox *amountBox, QComboBox *unitBox, qint64 minutes)
{
    const TTimeAmount amount = TEventTaskUtils::SplitMinutes(minutes);
    unitBox->setCurrentIndex(unitBox->findData(int(amount.unit)));
    FillPresets(amountBox, amount.unit, amount.amount);
}

void ResetToUnitDefault(QComboBox *amountBox, const QComboBox *unitBox)
{
    const auto unit = TTimeUnit(unitBox->currentData().toInt());
    FillPresets(amountBox, unit, TEventTaskUtils::GetDefaultTimeAmount(unit));
}

qint64 ReadMinutes(const QComboBox *amountBox, const QComboBox *unitBox)
{
    bool ok = false;
    qint64 amount = amountBox->currentText().trimmed().toLongLong(&ok);
    // Text such as "abc" or "-5" becomes 0 here, so the result is built from a number of 0 or
    // more.
    if (!ok || amount < 0)
        amount = 0;
    return TEventTaskUtils::TimeUnitToMinutes(TTimeUnit(unitBox->currentData().toInt()), amount);
}

} // namespace RemindControls
