#pragma once
// What the command line tells about this run.

#include <QStringList>

class TAppParamInfo
{
public:
    TAppParamInfo() = delete;

    // Whether the desktop's start-up entry started the program: the first
    // argument contains "/startup" in any letter case.
    static bool IsStartupRun();
    // The same for given arguments (without the program name).
    static bool IsStartupRun(const QStringList &arguments);

    static QString StartupSwitch(); // "/startup"
};
