#pragma once

#include <QString>
#include <QVariantMap>

// The text of the "Software Update" notice for an update record (version_name, is_mandatory,
// changelog); the changelog is cut after 200 characters.
QString update_notice_text(const QVariantMap& update_info);
