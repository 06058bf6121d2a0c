#include "app/taskbar_identity.h"

#ifdef Q_OS_WIN
#include <shobjidl.h>
#include <windows.h>
#endif

void set_taskbar_identity([[maybe_unused]] const QString& app_id)
{
#ifdef Q_OS_WIN
    SetCurrentProcessExplicitAppUserModelID(reinterpret_cast<const wchar_t*>(app_id.utf16()));
#endif
}
