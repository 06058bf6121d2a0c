/*
 * Writes a collector's picker text and reads the name back from it; both directions rely on the
 * same kSeparator.
 */
#include "pages/forms/collector_entry.h"

#include "core/isolated_text.h"
#include "operations/sample_collectors/collector_choices.h"

namespace {

const QString kSeparator = QStringLiteral(" — ");

}  // namespace

QString collector_entry_text(const CollectorChoice& collector)
{
    const QString& center = collector.center_name;
    return isolated(collector.full_name) + kSeparator
           + (center.isEmpty() ? QStringLiteral("No Center") : isolated(center));
}

QString collector_name_of_entry(const QString& entry_text)
{
    // Text without a separator is taken whole as the name.
    const qsizetype cut = entry_text.indexOf(kSeparator);
    return without_isolates(cut >= 0 ? entry_text.left(cut) : entry_text).trimmed();
}
