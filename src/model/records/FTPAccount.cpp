/*
 * Gives new FTP accounts the default port after the base set-up.
 */
#include "FTPAccount.h"

void TFTPAccount::InitNew()
{
    TPasswordObject::InitNew();
    SetInteger(QStringLiteral("C_Port"), DefaultPort);
}
