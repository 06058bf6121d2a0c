#pragma once

#include <QString>

// A referring doctor's name as pickers and messages show it: "Dr. " before the stored name,
// isolated so a right-to-left name keeps the title before it, unless the name already begins
// with the title ("Dr", "dr." or "DR "), so it never reads "Dr. Dr. Farah Khan".
QString titled_doctor_name(const QString& name);
