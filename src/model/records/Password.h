#pragma once
// A password of a web site or program.

#include "ycPasswordObject.h"

class TPassword : public TPasswordObject
{
    YC_INFO_CLASS(TPassword)
    YC_ENCRYPTED_FIELDS(QStringLiteral("C_Password"))
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }

    QString GetLocation() const { return FieldByName(QStringLiteral("C_Location")).AsString(); }
};
