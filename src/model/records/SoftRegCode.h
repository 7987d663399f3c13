#pragma once
// The registration code of a program.

#include "ycPasswordObject.h"

class TSoftRegCode : public TPasswordObject
{
    YC_INFO_CLASS(TSoftRegCode)
    YC_ENCRYPTED_FIELDS(QStringLiteral("C_RegCode"))
public:
    static QString NameFieldName() { return QStringLiteral("C_SoftwareName"); }

    QString GetSoftwareURL() const { return FieldByName(QStringLiteral("C_SoftwareURL")).AsString(); }
};
