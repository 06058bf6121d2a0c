#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One row of a properties popup: "separator", "heading", "spinbox", "color", "checkbox", "text",
// "textarea", "slider", "file" or "combo", with the settings key it edits. An unset range or
// suffix takes the editor's own default; an empty suffix shows no unit.
struct PopupField {
    QString type;
    QString label;
    QString key;
    std::optional<int> min;
    std::optional<int> max;
    std::optional<QString> suffix;
    QStringList options;

    bool operator==(const PopupField&) const = default;
};
