// Builds the sample data file: make_demo_data <output file>.
#include "DemoDataBuilder.h"
#include "HeSQLiteDBFile.h"
#include "CalendarModel.h"
#include "ViewsModule.h"
#include "ycAppInfo.h"
#include "util/ycException.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Desktop notes are sized to their text, which needs font metrics; the
    // record views' default layouts need their widgets.
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "Usage: make_demo_data <output file>\n";
        return 2;
    }
    // The file is made for the program folder it lands in: contact names
    // take their initials from that folder's language defaults.
    TAppInfo::SetAppPath(QFileInfo(arguments[1]).absolutePath());
    TCalendarModel::Register();
    TViewsModule::Register();
    try {
        TDemoDataBuilder::Build(arguments[1]);
    } catch (const Exception &error) {
        err << "make_demo_data: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}
