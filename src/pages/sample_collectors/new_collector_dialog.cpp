#include "pages/sample_collectors/new_collector_dialog.h"

#include "operations/sample_collectors/collector_store.h"
#include "pages/forms/chain_form_dialog.h"
#include "pages/sample_collectors/collector_form_widget.h"

std::optional<AddedCollector> add_collector_in_dialog(Db& conn, QWidget* host)
{
    const std::optional<ChainAdded> added = add_in_chain_dialog<CollectorFormWidget>(
        conn, host,
        {QStringLiteral("New Collector"), 750, QStringLiteral("sample_collectors"),
         QStringLiteral("the collector form")},
        [&conn](const QVariantMap& data) { return *store_sample_collector(conn, data, QVariant()); });
    if (!added) return std::nullopt;
    return AddedCollector{added->id, added->data.value(QStringLiteral("first_name")).toString()};
}
