#include "operations/advance_payments/advance_list_load.h"

#include "core/test_abbreviations.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/system_settings.h"
#include "operations/advance_payments/advance_texts.h"
#include "operations/receipts/receipt_currency.h"

#include <QHash>

AdvanceListLoad load_advance_list(Db& conn)
{
    const QString currency = advance_currency(get_system_settings(conn));
    AdvanceListLoad load;
    const QList<ListedAdvance> advances = list_advance_payments(conn);
    load.rows.reserve(advances.size());
    // The catalogue's few tests make few lists of names; each is abbreviated once.
    QHash<QString, QString> abbreviated;
    const auto tests_of = [&](const QString& names) {
        auto found = abbreviated.constFind(names);
        if (found == abbreviated.cend()) found = abbreviated.insert(names, abbreviate_test_list(names));
        return found.value();
    };
    for (const ListedAdvance& advance : advances) {
        load.rows.append({.id = advance.id,
                          .patient = advance.patient_name,
                          .phone = advance.patient_phone,
                          .tests = advance.test_names.isEmpty() ? QString() : tests_of(advance.test_names),
                          .amount = currency_amount(currency, advance.amount),
                          .payment_mode = advance.payment_mode,
                          .payment_date = advance.payment_date.left(10)});
    }
    return load;
}
