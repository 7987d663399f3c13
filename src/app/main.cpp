// Quorvane: a personal information manager for one person's desktop.
#include <QApplication>
#include <QLabel>

#include "ycVersionConsts.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(yc::version::ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(yc::version::VersionText));
    QLabel window(QStringLiteral("Quorvane %1").arg(QApplication::applicationVersion()));
    window.setWindowTitle(QApplication::applicationName());
    window.resize(480, 240);
    window.show();
    return app.exec();
}
