#include "operations/advance_payments/advance_list_load.h"

#include "core/test_abbreviations.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/system_settings.h"
#include "operations/advance_payments/advance_texts.h"
#include "operations/receipts/receipt_currency.h"

#include <QHash>

#include <bit>

namespace {

// The text made for `key`, made only the first time the key is met.
template <class Key, class Make>
QString made_once(QHash<Key, QString>& made, const Key& key, const Make& make)
{
    auto found = made.constFind(key);
    if (found == made.cend()) found = made.insert(key, make());
    return found.value();
}

}  // namespace

AdvanceListLoad load_advance_list(Db& conn, std::optional<int> newest)
{
    const QString currency = advance_currency(get_system_settings(conn));
    AdvanceListLoad load;
    const QList<ListedAdvance> advances = list_advance_payments(conn, newest);
    load.rows.reserve(advances.size());
    // The catalogue's few tests make few lists of names, and the amounts repeat as the tests'
    // prices do: each is written out once. An amount is keyed by its bits, so -0 keeps its text.
    QHash<QString, QString> abbreviated;
    QHash<quint64, QString> amounts;
    for (const ListedAdvance& advance : advances) {
        const QString& names = advance.test_names;
        load.rows.append({.id = advance.id,
                          .patient = advance.patient_name,
                          .phone = advance.patient_phone,
                          .tests = names.isEmpty()
                                       ? QString()
                                       : made_once(abbreviated, names, [&] { return abbreviate_test_list(names); }),
                          .amount = made_once(amounts, std::bit_cast<quint64>(advance.amount),
                                              [&] { return currency_amount(currency, advance.amount); }),
                          .payment_mode = advance.payment_mode,
                          .payment_date = advance.payment_date.left(10)});
    }
    return load;
}
