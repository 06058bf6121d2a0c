#include "app/update_notice.h"

namespace {
constexpr int kChangelogShown = 200;
}

QString update_notice_text(const QVariantMap& update_info)
{
    QString message = update_info.value(QStringLiteral("is_mandatory")).toBool() ? QStringLiteral("⚠️ REQUIRED")
                                                                                 : QStringLiteral("🆕");
    message += QStringLiteral(" Update Available: v") + update_info.value(QStringLiteral("version_name")).toString()
               + QLatin1Char('\n');
    const QString changelog = update_info.value(QStringLiteral("changelog")).toString();
    if (!changelog.isEmpty()) {
        message += QLatin1Char('\n') + changelog.left(kChangelogShown);
        if (changelog.size() > kChangelogShown) message += QStringLiteral("...");
        message += QLatin1Char('\n');
    }
    return message + QStringLiteral("\n\nYou can update from Settings > Software Update.");
}
