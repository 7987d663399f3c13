#pragma once
// Runs part of a test in a named time zone and puts the old zone back on
// every way out, so that a failed check does not leave later tests in it.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class TTimeZoneScope
{
public:
    explicit TTimeZoneScope(const char *zone) : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TTimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    TTimeZoneScope(const TTimeZoneScope &) = delete;
    TTimeZoneScope &operator=(const TTimeZoneScope &) = delete;

private:
    QByteArray m_saved;
    bool m_hadZone;
};
