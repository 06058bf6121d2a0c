#include "operations/receipts/receipt_list_load.h"

#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "operations/receipts/receipt_currency.h"

ReceiptListLoad load_receipt_list(Db& conn, const QString& search)
{
    ReceiptListLoad load;
    load.receipts = get_all_receipts(conn, search);
    load.currency = receipt_currency(get_system_settings(conn));
    return load;
}
