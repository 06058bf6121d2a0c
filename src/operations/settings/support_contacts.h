#pragma once

#include <QString>

// How the laboratory reaches the vendor, from the settings `support_email`, `sales_email` and
// `support_phone`; a value that is unset, empty or cannot be read is "Not set".
struct SupportContacts {
    QString support_email;
    QString feedback_email;
    QString support_phone;
};

inline const QString kNotSet = QStringLiteral("Not set");
