/*
 * Hands the parent to the base class, which does all the work.
 */
#include "ycDateEdit.h"

TycDateEdit::TycDateEdit(QWidget *parent)
    : TycDateEditBase(parent)
{
}
