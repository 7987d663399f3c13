/*
 * Sets zero contents margins, leaving the widget's whole area to its controls.
 */
#include "ycCtrlPanel.h"

TycCtrlPanel::TycCtrlPanel(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
}
