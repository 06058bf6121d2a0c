#pragma once

#include <QString>

// Process environment as the program reads it. APPDATA is a Windows variable; the platform's
// application-data folder stands in when it is unset or empty.

// Name of the variable that switches development mode on when it holds exactly "1".
inline constexpr const char* kDevModeVariable = "CORVUN_DEV";
// Set to "utf-8" at start for every child process.
inline constexpr const char* kOutputEncodingVariable = "CORVUN_OUTPUT_ENCODING";
// Overrides the folder that holds assets/ (tests and runs from a build tree).
inline constexpr const char* kAssetsDirVariable = "CORVUN_ASSETS_DIR";

bool is_dev_mode();
// The user's application-data folder of the platform (AppData/Local on Windows, ~/.local/share
// on Linux).
QString platform_data_dir();
// The value of APPDATA, or platform_data_dir() when it is unset or empty.
QString app_data_dir();
QString home_dir();
// Full path of the running executable; usable before the application object exists.
QString executable_path();
// The folder that holds assets/: beside the executable unless CORVUN_ASSETS_DIR names another.
QString assets_dir();

// True when the program runs as the built executable; set first thing by the entry point.
void set_packaged(bool packaged);
bool is_packaged();
