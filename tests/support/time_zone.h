#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Puts the process in the POSIX zone `zone` ("IST-5:30" is UTC+5:30, "PST8" UTC-8) for the life
// of the object and then restores the zone it found, so no test reads the machine's own.
class TimeZoneForTest {
public:
    explicit TimeZoneForTest(const QByteArray& zone) : had_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneForTest()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

private:
    bool had_;
    QByteArray saved_;
};
