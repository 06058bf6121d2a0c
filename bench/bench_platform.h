#pragma once

#include <QByteArray>

#include <cstdio>

// The window system a bench draws on, chosen before its application is made: the one
// QT_QPA_PLATFORM names, else the X server DISPLAY names, as a user's window is drawn, else none
// (offscreen). Prints which, so that the figures say where they were taken; child processes
// started by the bench inherit the choice.
inline void choose_bench_platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    std::printf("platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
    std::fflush(stdout);
}
