/*
 * Drops the program name, then tests just the first remaining argument, so a start-up switch given
 * later is not noticed.
 */
#include "ycAppParamInfo.h"

#include <QCoreApplication>

QString TAppParamInfo::StartupSwitch()
{
    return QStringLiteral("/startup");
}

bool TAppParamInfo::IsStartupRun()
{
    return IsStartupRun(QCoreApplication::arguments().mid(1));
}

bool TAppParamInfo::IsStartupRun(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first().contains(StartupSwitch(), Qt::CaseInsensitive);
}
