/*
 * Passes the parent to QFrame, which then owns the page.
 */
#include "OptionsBaseFrame.h"

TOptionsBaseFrame::TOptionsBaseFrame(QWidget *parent)
    : QFrame(parent)
{
}
