#pragma once
// The sign-in of an FTP server.

#include "ycPasswordObject.h"

class TFTPAccount : public TPasswordObject
{
    YC_INFO_CLASS(TFTPAccount)
    YC_ENCRYPTED_FIELDS(QStringLiteral("C_Password"))
public:
    static QString NameFieldName() { return QStringLiteral("C_Name"); }

    static constexpr int DefaultPort = 21;
    void InitNew() override;
};
