#pragma once

#include <QString>

// Groups the program's windows under `app_id` in the Windows task bar; does nothing elsewhere.
// A failure is ignored.
void set_taskbar_identity(const QString& app_id);
