/*
 * Supplies the texts a result widget offers, starts with and shows beside it, and writes a value
 * into whichever kind of widget holds the result. Stored text wins over catalogue defaults, and it
 * is judged after trimming, so a stored value of blanks counts as none. The functions share no
 * changing state and work from their arguments; only _set_result_widget_value alters something,
 * the widget it is given.
 */
#include "pages/reports/result_choices.h"

#include "data/reference_range.h"
#include "render/results/result_design.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// The first of the two defaults that is not empty text; blanks count as text here.
QString first_default(const ResultRow& param_data)
{
    return param_data.reference_low.isEmpty() ? param_data.reference_range : param_data.reference_low;
}

}  // namespace

QStringList _build_pos_neg_result_options(const ResultDesign& design)
{
    static const QList<std::pair<QString, QStringList>> families = {
        {QStringLiteral("positive_negative"), {QStringLiteral("Negative"), QStringLiteral("Positive")}},
        {QStringLiteral("reactive_nonreactive"), {QStringLiteral("Non-Reactive"), QStringLiteral("Reactive")}},
        {QStringLiteral("detected_notdetected"), {QStringLiteral("Not Detected"), QStringLiteral("Detected")}},
        {QStringLiteral("present_absent"), {QStringLiteral("Absent"), QStringLiteral("Present")}},
    };
    const QStringList& chosen = design.result_options;
    QStringList options;
    // Walks the fixed families, not the design's list, so the order of choice has no effect:
    // "present_absent" chosen before "positive_negative" still gives Negative, Positive, Absent,
    // Present.
    for (const auto& [key, entries] : families) {
        if (chosen.contains(key)) options += entries;
    }
    if (options.isEmpty()) {
        options = {QStringLiteral("-"), QStringLiteral("Negative"), QStringLiteral("Non-Reactive"),
                   QStringLiteral("Not Detected"), QStringLiteral("Absent")};
    }
    for (const QString& extra : {QStringLiteral("Normal"), QStringLiteral("Abnormal"), QStringLiteral("-"),
                                 QStringLiteral("Compatible"), QStringLiteral("Incompatible")}) {
        // The fallback list already holds "-", so this check keeps it from being listed twice; the
        // fallback therefore ends with nine entries.
        if (!options.contains(extra)) options.append(extra);
    }
    return options;
}

QString _get_parameter_result_seed(const ResultRow& param_data, const QString& report_type)
{
    const QString stored = param_data.result_value.trimmed();
    if (!stored.isEmpty()) return stored;
    if (report_type == QLatin1String("titration")) {
        const QString reaction = first_default(param_data).trimmed();
        return reaction.isEmpty() ? QStringLiteral("-") : reaction;
    }
    if (report_type == QLatin1String("descriptive")) return first_default(param_data).trimmed();
    return {};
}

void _set_result_widget_value(QWidget* widget, const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The search is case-sensitive, so "positive" is added beside an existing "Positive". An
        // empty text gets no entry, and a combo that is not editable can only switch to a text it
        // already lists.
        if (combo->isEditable() && !text.isEmpty()
            && combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            combo->addItem(text);
        }
        combo->setCurrentText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        edit->setPlainText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        show_from_start(line, text);
    }
}

QString reference_range_text(const ResultRow& param_data)
{
    const QString stored = param_data.reference_range.trimmed();
    if (!stored.isEmpty()) return stored;
    // Read as the printed report reads them, so a range corrected in place shows as typed.
    return range_from_bounds(param_data.reference_low.trimmed(), param_data.reference_high.trimmed())
        .value_or(QString());
}
