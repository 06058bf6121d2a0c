/*
 * Sets the whole output mode of the standard console on Windows and compiles to nothing elsewhere.
 */
#include "core/console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void enable_console_virtual_terminal()
{
#ifdef Q_OS_WIN
    SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE),
                   ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#endif
}
