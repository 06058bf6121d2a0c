/*
 * Words the remaining wait, singular for exactly one second and plural for any other count, and
 * shows it in a warning box.
 */
#include "app/login/throttle_notice.h"

#include "ui/message_box.h"

void show_throttle_notice(QWidget* parent, int seconds)
{
    const QString wait = seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
    show_warning(
        parent, QStringLiteral("Too Many Attempts"),
        QStringLiteral("Too many failed attempts for this user name. Please wait %1 and try again.").arg(wait));
}
