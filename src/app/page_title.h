#pragma once

#include <QString>

// "Home" for the dashboard; any other page id with blanks for "_" and each word capitalised
// ("diagnostic_tests" -> "Diagnostic Tests").
QString page_title(const QString& page_id);
