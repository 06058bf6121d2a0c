#pragma once

#include <QString>

// The application icon, img/icon.png in the assets folder beside the executable.
QString application_icon_path();
