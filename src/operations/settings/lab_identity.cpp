#include "operations/settings/lab_identity.h"

#include "core/uploads.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "operations/uploads/pending_copies.h"

#include <QFileInfo>
#include <QVariant>

namespace {

const QString kLogoColumn = QStringLiteral("billing_logo_path");

QString text_of(const Record& settings, const char* column) { return settings.value(QLatin1String(column)).toString(); }

}  // namespace

LabIdentity lab_identity_from_record(const Record& settings)
{
    return {text_of(settings, "billing_company_name"), text_of(settings, "billing_address"),
            text_of(settings, "billing_tagline"),      text_of(settings, "currency_name"),
            text_of(settings, "currency_symbol"),      text_of(settings, "billing_logo_path")};
}

void store_lab_identity(const Transaction& write, const LabIdentity& identity, PendingCopies& copies)
{
    const QString stored_before = get_system_settings(write.connection()).value(kLogoColumn).toString();
    QString logo = identity.logo;
    if (!logo.isEmpty() && logo != stored_before)
        logo = copies.copy_picture(logo, QStringLiteral("logos"), QStringLiteral("logo"), kLogoLimitBytes);
    update_system_settings(write, {
                                      {kLogoColumn, logo.isEmpty() ? QVariant() : QVariant(logo)},
                                      {QStringLiteral("billing_company_name"), identity.company_name},
                                      {QStringLiteral("billing_address"), identity.address},
                                      {QStringLiteral("billing_tagline"), identity.tagline},
                                      {QStringLiteral("currency_name"), identity.currency_name},
                                      {QStringLiteral("currency_symbol"), identity.currency_symbol},
                                  });
}

QString stored_logo_file(const QString& stored)
{
    const QString path = resolve_stored_path(stored);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}
