#include "pages/settings/saved_inputs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

QVariant shown_value(const QWidget* input)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(input)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(input)) return combo->currentText();
    if (const auto* tick = qobject_cast<const QAbstractButton*>(input)) return tick->isChecked();
    return {};
}

}  // namespace

void SavedInputs::mark_saved(const QList<QWidget*>& inputs)
{
    for (const QWidget* input : inputs) saved_.insert(input, shown_value(input));
}

bool SavedInputs::any_changed() const
{
    for (auto saved = saved_.constBegin(); saved != saved_.constEnd(); ++saved) {
        if (shown_value(saved.key()) != saved.value()) return true;
    }
    return false;
}
