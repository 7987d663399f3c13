#pragma once
// The settings of an FTP account.

#include "ycInfoBase.h"

class TFTPAccount : public TInfoObject
{
    YC_INFO_CLASS(TFTPAccount)
public:
    static QString NameFieldName() { return QStringLiteral("C_Name"); }
};
