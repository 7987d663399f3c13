// Quorvane: a personal information manager for one person's desktop.
#include "AppStartup.h"

#include <QApplication>

#include "ycVersionConsts.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(yc::version::ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(yc::version::VersionText));
    return TAppStartup::Run(app);
}
