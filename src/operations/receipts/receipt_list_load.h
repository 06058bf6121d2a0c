#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

class Db;

// One load of the receipts list: the 500 newest receipts (of those a search finds, with one)
// and the currency their amounts are shown in.
struct ReceiptListLoad {
    Records receipts;
    QString currency;
};

Q_DECLARE_METATYPE(ReceiptListLoad)

// Runs on the loader's own connection; `search` is get_all_receipts' search.
ReceiptListLoad load_receipt_list(Db& conn, const QString& search = {});
