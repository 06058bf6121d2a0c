/*
 * Runs the collector form in the shared chain dialog, storing through the service's save, and
 * reduces the outcome to the new id and first name, or to none when nothing was added.
 */
#include "pages/sample_collectors/new_collector_dialog.h"

#include "operations/sample_collectors/sample_collectors_service.h"
#include "pages/forms/chain_form_dialog.h"
#include "pages/sample_collectors/collector_form_widget.h"

std::optional<AddedCollector> add_collector_in_dialog(SampleCollectorsService& collectors, QWidget* host)
{
    const auto added = add_in_chain_dialog<CollectorFormWidget>(
        collectors, host,
        {QStringLiteral("New Collector"), 750, QStringLiteral("sample_collectors"),
         QStringLiteral("the collector form")},
        [&collectors](const SampleCollector& entered) { return *collectors.save(entered); });
    if (!added) return std::nullopt;
    return AddedCollector{added->id, added->data.first_name};
}
