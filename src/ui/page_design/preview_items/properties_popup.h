#pragma once

#include "ui/page_design/preview_items/popup_field.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QVariantMap>

#include <optional>

class QVBoxLayout;

// A floating panel that edits a copy of one section's flat settings, one editor per field;
// Apply hands the whole edited copy back through `applied` and closes, Close drops the edits.
// The panel deletes itself when it closes.
class PropertiesPopup : public QDialog {
    Q_OBJECT

public:
    PropertiesPopup(const QString& title, const QVariantMap& settings, const QList<PopupField>& fields,
                    QWidget* parent_widget = nullptr, std::optional<QPoint> pos = std::nullopt);

    const QVariantMap& edited_settings() const { return _settings; }

signals:
    void applied(const QVariantMap& settings);

private:
    void _on_apply();
    void add_field(QVBoxLayout* column, const PopupField& field);
    void place_near(const QPoint& pos);

    QVariantMap _settings;
};
