#pragma once
// A favourite web address.

#include "ycInfoBase.h"

class TFavoriteURL : public TInfoObject
{
    YC_INFO_CLASS(TFavoriteURL)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};
