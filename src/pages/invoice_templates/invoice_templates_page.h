#pragma once

#include "data/record.h"
#include "pages/page_hooks.h"

#include <QWidget>
#include <memory>
#include <optional>

class Db;
class InvoiceTemplateEditor;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ThumbnailSource;

namespace template_components {
class ThumbnailDownloads;
}

// The laboratory's named invoice layouts; the default one prints every receipt. Index 0 of the
// stack is the card grid (three to a row, the default template first, then the newest); index 1
// is the designer, one InvoiceTemplateEditor under a bar with Back, the template's name and Save
// Template (the designer's own toolbar Save saves the same way). Cards preview a template on the
// sample invoice, open it in the designer, delete it, make it the default and set its header,
// footer and signature pictures; cloud templates without a local picture fetch their thumbnail
// through `thumbnails` on the page's own download threads, and the page keeps the path.
class InvoiceTemplatesPage : public QWidget, public RibbonPage {
    Q_OBJECT

public:
    InvoiceTemplatesPage(Db& conn, ThumbnailSource& thumbnails, QWidget* parent = nullptr);
    ~InvoiceTemplatesPage() override;

    // Hides the ribbon's search and empties its action area, then reloads the grid; the shown
    // view stays.
    void on_page_shown(NavBarAccessor& nav_bar) override;

    void _load();
    void _open_new_designer();
    // Stays on the grid when the template is gone or its design cannot be read.
    void _open_edit_designer(qint64 tmpl_id);
    void _preview_template(qint64 tmpl_id);
    void _back_to_grid();
    // Stays in the designer, with the name and the design as they were, when the save fails.
    void _save_from_designer();
    void _delete(qint64 tmpl_id);
    void _set_default(qint64 tmpl_id);
    void _open_image_settings(qint64 tmpl_id);

    Db& db_conn;
    Records _templates;
    // The template open in the designer; none while a new one is designed.
    std::optional<qint64> _editing_id;
    QStackedWidget* _stack;
    QGridLayout* _grid_layout;
    QPushButton* _new_btn;
    QLineEdit* _name_input;
    QPushButton* _save_btn;
    InvoiceTemplateEditor* _editor;

private:
    QWidget* _build_grid_page();
    QWidget* _build_designer_page();
    void _render_grid();
    void _keep_downloaded_thumbnail(const QString& cloud_id, const QString& path);

    // Declared last, so it goes first: it waits for its running downloads while the rest of the
    // page still stands.
    std::unique_ptr<template_components::ThumbnailDownloads> _thumbnails;
};
