#pragma once
// The date editor with its date as a property.

#include "ycDateEditBase.h"

class TycDateEdit : public TycDateEditBase
{
    Q_OBJECT
    Q_PROPERTY(double Date READ Date WRITE SetDate)

public:
    explicit TycDateEdit(QWidget *parent = nullptr);
};
