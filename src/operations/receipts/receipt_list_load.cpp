/*
 * Loads the receipts and their currency through one service on the caller's connection.
 */
#include "operations/receipts/receipt_list_load.h"

#include "operations/receipts/receipts_service.h"

ReceiptListLoad load_receipt_list(Db& conn, const QString& search)
{
    ReceiptsService receipts(conn);
    return {receipts.receipts(search), receipts.currency()};
}
