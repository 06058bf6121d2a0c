#include "app/update_notice.h"

namespace {
constexpr int kChangelogShown = 200;
}

QString update_notice_text(const OfferedUpdate& update)
{
    QString message = update.mandatory ? QStringLiteral("⚠️ REQUIRED") : QStringLiteral("🆕");
    message += QStringLiteral(" Update Available: v") + update.version_name.value_or(QString()) + QLatin1Char('\n');
    const QString changelog = update.changelog.value_or(QString());
    if (!changelog.isEmpty()) {
        message += QLatin1Char('\n') + changelog.left(kChangelogShown);
        if (changelog.size() > kChangelogShown) message += QStringLiteral("...");
        message += QLatin1Char('\n');
    }
    return message + QStringLiteral("\n\nYou can update from Settings > Software Update.");
}
