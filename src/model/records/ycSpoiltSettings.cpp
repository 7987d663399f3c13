/*
 * Collects the names of settings that could not be read and shows them in one delayed message per
 * open file. Read runs the caller's reader and passes a failure to Report, which notes the name
 * and queues Tell once; Tell shows the list and blocks further messages until NewOpen. All of them
 * share one notice object.
 */
#include "ycSpoiltSettings.h"

#include "util/ycMsgBox.h"
#include "util/ycXmlSerializer.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

struct TNotice
{
    QStringList pending; // met since the last message, in the order met
    bool queued = false;
    bool told = false; // this open's message has gone out
};

TNotice &Notice()
{
    static TNotice notice;
    return notice;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("ycSpoiltSettings", text);
}

} // namespace

bool TSpoiltSettings::Read(const QString &settingName, const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const EXmlError &error) {
        // The log gets the error's own text each time, while the user's message lists only the
        // names.
        qWarning("%s: %s", qUtf8Printable(settingName), error.what());
    } catch (const EConvertError &error) {
        qWarning("%s: %s", qUtf8Printable(settingName), error.what());
    }
    Report(settingName);
    return false;
}

void TSpoiltSettings::Report(const QString &settingName)
{
    TNotice &notice = Notice();
    // Once the message is out, later failures in the same file are only logged.
    if (notice.told)
        return;
    if (!notice.pending.contains(settingName))
        notice.pending.append(settingName);
    if (notice.queued)
        return;
    notice.queued = true;
    // A zero timer fires when control is back in the event loop, so failures met during the same
    // command join this message.
    QTimer::singleShot(0, &TSpoiltSettings::Tell);
}

void TSpoiltSettings::Tell()
{
    TNotice &notice = Notice();
    notice.queued = false;
    // NewOpen may have emptied the list while the timer waited; told then stays false, so the new
    // file can still have its message.
    if (notice.pending.isEmpty())
        return;
    const QString text = MessageText(notice.pending);
    notice.pending.clear();
    // Set before the box opens, because the box runs the event loop and reports arriving meanwhile
    // must not queue a second one.
    notice.told = true;
    // No service is installed only before the program's window exists or
    // after it has gone; the message then goes to the log.
    if (!TMsgBoxUtils::Service()) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    TMsgBoxUtils::ShowWarning(text);
}

void TSpoiltSettings::NewOpen()
{
    // Has to run before the new file's settings are read, or their reports would be dropped here.
    // queued stays as it is: a waiting timer still fires and serves the new file's reports.
    TNotice &notice = Notice();
    notice.pending.clear();
    notice.told = false;
}

QString TSpoiltSettings::MessageText(const QStringList &settingNames)
{
    QString text = Tr("Some settings stored in the data file could not be read, so their defaults are used:");
    for (const QString &name : settingNames)
        text += QStringLiteral("\n- ") + name;
    return text + QStringLiteral("\n\n") + Tr("The file keeps what was stored until these settings are saved again.");
}

QString TSpoiltSettings::FileOptionsName()
{
    return Tr("the page shown at start, the calendar's view and the Today page's options");
}

QString TSpoiltSettings::TaskPaneLayoutName()
{
    return Tr("the columns and order of the calendar's task list");
}

QString TSpoiltSettings::ViewLayoutName()
{
    return Tr("the columns, order and panes of a record list");
}

QString TSpoiltSettings::ViewFilterName()
{
    return Tr("the filter of a record list");
}

QString TSpoiltSettings::DesktopNoteName()
{
    return Tr("the transparency and background of a desktop note");
}
