#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "pages/page_hooks.h"

#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class Db;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ReportTemplateEditor;
class ThumbnailSource;

namespace template_components {
class ThumbnailDownloads;
}

// The laboratory's named report layouts. Index 0 of the stack is the card grid (three to a
// row, the default template first, then the newest); index 1 is the designer, one
// ReportTemplateEditor under a bar with Back, the template's name and Save Template. Cards
// preview a template on the newest report, open it in the designer, delete it, make it the
// default and set its pictures and shown fields; cloud templates without a local picture fetch
// their thumbnail through `thumbnails` on the page's own download threads.
class ReportTemplatesPage : public QWidget, public RibbonPage, public FormStackPage {
    Q_OBJECT

public:
    ReportTemplatesPage(Db& conn, ThumbnailSource& thumbnails, QWidget* parent = nullptr);
    ~ReportTemplatesPage() override;

    // Hides the ribbon's search and empties its action area, then reloads the grid; the shown
    // view stays.
    void on_page_shown(NavBarAccessor& nav_bar) override;
    QStackedWidget* form_stack() const override { return _stack; }
    void _close_form() override { _back_to_grid(); }
    // Whether the designer is open with a name or a design other than the one it opened with.
    bool has_unsaved_edits() const override;

    void _load();
    void _open_new_designer();
    // Stays on the grid when the template is gone or its design cannot be opened.
    void _open_edit_designer(qint64 tmpl_id);
    void _preview_template(qint64 tmpl_id);
    void _back_to_grid();
    // The designer bar's Back: asks first when the design has unsaved changes.
    void _back_asking();
    void _save_from_designer();
    void _delete(qint64 tmpl_id);
    void _set_default(qint64 tmpl_id);
    void _open_image_settings(qint64 tmpl_id);

    Db& db_conn;
    Records _templates;
    // The template open in the designer; none while a new one is designed.
    std::optional<qint64> _editing_id;
    QStackedWidget* _stack;
    QWidget* _grid_container;
    QGridLayout* _grid_layout;
    QPushButton* _new_btn;
    QLineEdit* _name_input;
    QPushButton* _save_btn;
    ReportTemplateEditor* _editor;

private:
    // What the designer showed when it was opened, to tell unsaved changes.
    struct OpenedDesign {
        QString name;
        Json styling;
        QVariant header_image_path;
        QVariant footer_image_path;
        QVariant card_logo_path;
        bool operator==(const OpenedDesign&) const = default;
    };

    QWidget* _build_grid_page();
    QWidget* _build_designer_page();
    void _render_grid();
    OpenedDesign _current_design() const;
    void _show_designer();
    void _keep_downloaded_thumbnail(const QString& cloud_id, const QString& path);

    OpenedDesign _opened_design;
    // Declared last, so it goes first: it waits for its running downloads while the rest of the
    // page still stands.
    std::unique_ptr<template_components::ThumbnailDownloads> _thumbnails;
};
