#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

namespace {

const QString kId = QStringLiteral("id");

}  // namespace

StoredParameter::StoredParameter(const Record& stored) : stored_(stored) {}

void StoredParameter::note_built(const Record& built) { built_ = built; }

Record StoredParameter::saved(const Record& edited, const QList<QStringList>& inputs) const
{
    const QVariant id = stored_.value(kId);
    if (id.isNull()) return edited;
    QStringList changed;
    for (const QStringList& columns : inputs) {
        for (const QString& column : columns) {
            if (edited.value(column) == built_.value(column)) continue;
            changed << columns;
            break;
        }
    }
    Record row = edited;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!changed.contains(it.key()) && stored_.contains(it.key())) it.value() = stored_.value(it.key());
    }
    row.insert(kId, id);
    return row;
}
