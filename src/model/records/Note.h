#pragma once
// A note with rich-text content.

#include "ycInfoBase.h"

class TNote : public TInfoObject
{
    YC_INFO_CLASS(TNote)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};
