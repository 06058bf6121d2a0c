#pragma once

#include <QList>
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

// The builders every section's popup list is made of, one row or one recurring group each, so
// the lists share their wording and ranges instead of repeating them.
namespace popup_rows {

PopupField separator();
PopupField heading(const QString& label);
PopupField spin(const QString& key, const QString& label, int min, int max, std::optional<QString> suffix = {});
PopupField color(const QString& key, const QString& label);
PopupField check(const QString& key, const QString& label);
PopupField text(const QString& key, const QString& label);
PopupField combo(const QString& key, const QString& label, const QStringList& options);
PopupField slider(const QString& key, const QString& label, int min, int max);
PopupField file(const QString& key, const QString& label);

// The line styles a section border or divider can be drawn in.
QStringList line_styles();

// "📐 Dimensions": height from 30 to `max_height`, width from 100 to 800, then a separator.
QList<PopupField> dimensions(int max_height);
// `title`, then the border's width (0 to 10), style and colour.
QList<PopupField> border_group(const QString& title);
// `title`, then the four spin boxes `prefix`top, right, bottom and left, each 0 to 100.
QList<PopupField> sides_group(const QString& title, const QString& prefix);

}  // namespace popup_rows
