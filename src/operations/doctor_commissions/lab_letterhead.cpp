/*
 * Reads the system settings once and fills in the head of a printed statement, with fallbacks for
 * the laboratory's name and currency so that neither prints blank.
 */
#include "operations/doctor_commissions/lab_letterhead.h"

#include "core/uploads.h"
#include "data/repositories/system_settings.h"

#include <QFileInfo>

namespace {

QString or_default(const QVariant& value, const QString& fallback)
{
    // A null value converts to an empty text and so takes the fallback as well, while a text of
    // blanks counts as set.
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

}  // namespace

LabLetterhead read_lab_letterhead(Db& conn)
{
    const Record settings = get_system_settings(conn);
    LabLetterhead letterhead;
    letterhead.company_name =
        or_default(settings.value(QStringLiteral("billing_company_name")), QStringLiteral("Laboratory Name"));
    letterhead.tagline = settings.value(QStringLiteral("billing_tagline")).toString();
    letterhead.address = settings.value(QStringLiteral("billing_address")).toString();
    const QString logo = resolve_stored_path(settings.value(QStringLiteral("billing_logo_path")).toString());
    // A path that leads to a directory or to nothing leaves the field empty, which the page code
    // reads as "no logo".
    if (!logo.isEmpty() && QFileInfo(logo).isFile()) letterhead.logo_file = logo;
    letterhead.currency = or_default(settings.value(QStringLiteral("currency_symbol")), QStringLiteral("₹"));
    return letterhead;
}
