#pragma once

#include "data/json_text.h"

#include <QSet>
#include <QWidget>

#include <optional>

class HeaderFooterService;
class LivePreview;
class PathologistControls;
class PatientDetailsControls;
class QTimer;
class ReportTableControls;
class SectionPanel;

// The designer of the bands that frame the report page and of the report body's styling, with
// an A4 mock-up that follows the edits 300 ms after the last one. It loads the stored
// "header", "footer" and "content" rows once, while it is built, and Save writes the three
// together or not at all. A row that cannot be read is kept as it is stored, and is not
// overwritten by a save, until its panel is edited.
class HeaderFooterSettingsWidget : public QWidget {
    Q_OBJECT

public:
    // `service` stays the host's: used for the load and every save.
    explicit HeaderFooterSettingsWidget(HeaderFooterService& service, QWidget* parent = nullptr);

    HeaderFooterService& service;
    QTimer* _update_timer;
    SectionPanel* header_section;
    SectionPanel* footer_section;
    ReportTableControls* table_controls;
    PatientDetailsControls* patient_controls;
    PathologistControls* pathologist_controls;
    LivePreview* preview;

    void _schedule_preview();
    void _do_preview_update();
    void _save();
    void _reset();

signals:
    // After each save that committed its rows, once the success box has closed.
    void settings_saved();

private:
    void _build();
    void _load_existing();
    // _do_preview_update with its errors logged, not thrown: the timer's, the load's and the
    // reset's refresh.
    void _refresh_preview();
    // Shows a stored row in its panels (nothing for none); throws when its config is no map.
    void _apply_row(const QString& section, const std::optional<Json>& row);
    // {"table", "patient", "pathologist"}: the content row's map.
    Json _body_config() const;
    // Marks `section` as edited once the load is over.
    void _note_edit(const QString& section);
    // Tells the user which stored sections could not be read.
    void _warn_unreadable(const QStringList& sections);

    bool _loading = false;
    // Sections whose stored row could not be read and whose panel has not been edited since.
    QSet<QString> _unreadable;
};
