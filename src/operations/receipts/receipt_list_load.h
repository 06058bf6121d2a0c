#pragma once

#include "operations/receipts/receipt.h"

#include <QList>

#include <QMetaType>
#include <QString>

class Db;

// One load of the receipts list: the 500 newest receipts (of those a search finds, with one)
// and the currency their amounts are shown in.
struct ReceiptListLoad {
    QList<Receipt> receipts;
    QString currency;
};

Q_DECLARE_METATYPE(ReceiptListLoad)

// Runs on the loader's own connection; `search` as ReceiptsService::receipts takes it.
ReceiptListLoad load_receipt_list(Db& conn, const QString& search = {});
