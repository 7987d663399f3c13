#pragma once
// The reminder's amount and unit boxes, as the event and task editors show
// them: the amount in its largest whole unit, with that unit's presets.

#include <QtGlobal>

class QComboBox;

namespace RemindControls {

// Shows `minutes` in its largest whole unit with the unit's presets.
void ShowMinutes(QComboBox *amountBox, QComboBox *unitBox, qint64 minutes);
// Refills the presets of the chosen unit and enters its default amount.
void ResetToUnitDefault(QComboBox *amountBox, const QComboBox *unitBox);
// The minutes the two boxes stand for; an amount that is not a number or
// is negative counts as 0.
qint64 ReadMinutes(const QComboBox *amountBox, const QComboBox *unitBox);

} // namespace RemindControls
