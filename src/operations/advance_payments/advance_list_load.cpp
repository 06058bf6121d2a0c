#include "operations/advance_payments/advance_list_load.h"

#include "data/repositories/advance_payments.h"
#include "data/repositories/system_settings.h"
#include "operations/advance_payments/advance_texts.h"

AdvanceListLoad load_advance_list(Db& conn)
{
    AdvanceListLoad load;
    load.advances = get_all_advance_payments(conn);
    load.currency = advance_currency(get_system_settings(conn));
    return load;
}
