#pragma once
// A stored setting whose text does not read - cut short where a damaged
// file lost a page, NULs in its place, not XML at all, a number out of its
// range - must not end the program. Its owner goes on with the defaults and
// the user is told once per open data file, in one message that names every
// such setting met before it showed.

#include <QString>
#include <QStringList>
#include <functional>

class TSpoiltSettings
{
public:
    TSpoiltSettings() = delete;

    // Runs read, which reads a stored text onto its object. A text that does
    // not read is reported under settingName and false returned; any other
    // error passes to the caller.
    static bool Read(const QString &settingName, const std::function<void()> &read);
    // The message goes out once the current command has returned: a box
    // shown from a constructor or a paint would run the event loop inside it.
    static void Report(const QString &settingName);
    // A data file opened: what it holds is told again.
    static void NewOpen();
    static QString MessageText(const QStringList &settingNames);

    // The names the owners report under.
    static QString FileOptionsName();
    static QString TaskPaneLayoutName();
    static QString ViewLayoutName();
    static QString ViewFilterName();
    static QString DesktopNoteName();

private:
    static void Tell();
};
