#pragma once

#include "pages/page_design/design_settings.h"
#include "pages/page_design/preview_items/popup_field.h"

#include <QDialog>
#include <QList>
#include <QPoint>

#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

// A floating panel that edits a copy of one section's flat settings, one editor per field;
// Apply hands the whole edited copy back through `applied` and closes, Close drops the edits.
// The panel deletes itself when it closes.
class PropertiesPopup : public QDialog {
    Q_OBJECT

public:
    PropertiesPopup(const QString& title, const DesignSettings& settings, const QList<PopupField>& fields,
                    QWidget* parent_widget = nullptr, std::optional<QPoint> pos = std::nullopt);

    const DesignSettings& edited_settings() const { return _settings; }

    // What a file picked in a file row becomes before the panel takes it: (panel, key, picked
    // path) -> the path to hold, or none to keep what the row held. Unset: the picked path.
    using FileKeeper = std::function<std::optional<QString>(QWidget*, const QString&, const QString&)>;
    void set_file_keeper(FileKeeper keeper) { _file_keeper = std::move(keeper); }

signals:
    void applied(const DesignSettings& settings);

private:
    void _on_apply();
    void add_field(QVBoxLayout* column, const PopupField& field);
    void place_near(const QPoint& pos);

    DesignSettings _settings;
    FileKeeper _file_keeper;
};
