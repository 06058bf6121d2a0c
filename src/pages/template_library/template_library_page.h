#pragma once

#include "operations/report_templates/library_template.h"
#include "operations/report_templates/template_design.h"
#include "operations/report_templates/template_library.h"
#include "pages/page_hooks.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TemplateCardGrid;
class TemplatesService;
class ThumbnailSource;

namespace template_components {
class ThumbnailDownloads;
}

// What one kind of template library calls itself and says.
struct TemplateLibraryTexts {
    // The module whose rights guard the page's actions.
    QString module;
    QString logger_name;
    // Starts each line the page logs.
    QString log_tag;
    QString object_name;
    QString title;
    QString subtitle;
    QString empty_text;
    QString name_placeholder;
    // Shown when Edit finds its template gone.
    QString edit_gone_text;
    // How Delete names a template that is not among the loaded ones: "#" and its id, or nothing.
    bool unlisted_named_by_id = false;
};

// Which templates one kind of library shows.
struct TemplateLibraryStore {
    TemplateKind kind;
};

// A laboratory's named layouts of one kind. Index 0 of the stack is the card grid (three to a
// row, the default template first, then the newest); index 1 is the designer under a bar with
// Back, the template's name and Save Template. Cards preview a template, open it in the
// designer, delete it, make it the default and set its pictures; cloud templates without a
// local picture fetch their thumbnail through `thumbnails` on the page's own download threads,
// and the page keeps the path. Every action checks its right where it runs. A kind gives its
// designer, its store, its preview and its image settings dialog.
class TemplateLibraryPage : public QWidget, public RibbonPage, public FormStackPage {
    Q_OBJECT

public:
    ~TemplateLibraryPage() override;

    QStackedWidget* form_stack() const override { return _stack; }
    void _close_form() override { _back_to_grid(); }
    // Whether the designer is open with a name or a design other than the one it opened with.
    bool has_unsaved_edits() const override;

    // Hides the ribbon's search and empties its action area, then reloads the grid; the shown
    // view stays.
    void on_page_shown(NavBarAccessor& nav_bar) override;

    void _load();
    void _open_new_designer();
    // Stays on the grid when the template is gone or its design cannot be opened.
    void _open_edit_designer(qint64 tmpl_id);
    void _preview_template(qint64 tmpl_id);
    void _back_to_grid();
    // The designer bar's Back: asks first when the design has unsaved changes.
    void _back_asking();
    // Stays in the designer, with the name and the design as they were, when the save fails.
    void _save_from_designer();
    void _delete(qint64 tmpl_id);
    void _set_default(qint64 tmpl_id);
    void _open_image_settings(qint64 tmpl_id);

    TemplatesService& templates;
    QList<LibraryTemplate> _templates;
    // The template open in the designer; none while a new one is designed.
    std::optional<qint64> _editing_id;
    QStackedWidget* _stack;
    QGridLayout* _grid_layout;
    QPushButton* _new_btn;
    QLineEdit* _name_input;
    QPushButton* _save_btn;

protected:
    static constexpr int kGridView = 0;
    static constexpr int kDesignerView = 1;

    // What came of storing the designer's work.
    enum class DesignSave { stored, template_gone, refused_with_reason_shown };

    TemplateLibraryPage(TemplatesService& templates, ThumbnailSource& thumbnails, TemplateLibraryTexts texts,
                        TemplateLibraryStore store, QWidget* parent);
    // The kind's designer under the bar; its constructor calls this once.
    void set_designer(QWidget* designer);
    void log_warning(const QString& what, const std::exception& error) const;

    virtual void _show_preview(const TemplateDesign& design) = 0;
    // Asks over the stored design; nothing when the dialog was not saved, else whether the template
    // was still there to take the settings. Throws what the write threw.
    virtual std::optional<bool> _edit_image_settings(const TemplateDesign& design) = 0;
    // Prepares the designer for a new template; false keeps the grid.
    virtual bool _reset_designer() = 0;
    // Opens the row in the designer; false keeps the grid (the kind has said why).
    virtual bool _load_designer(const TemplateDesign& stored) = 0;
    // Stores the designer's work under `name`, into the template being edited if there is one;
    // throws what the write threw.
    virtual DesignSave _store_design(const QString& name) = 0;
    // The designer's work as a save would store it, under the name typed; throws when the
    // designer cannot give its design.
    virtual DesignedLayout _designed_layout() const = 0;

private:
    QWidget* _build_grid_page();
    QWidget* _build_designer_page();
    void _render_grid();
    void _show_designer();
    void _keep_downloaded_thumbnail(const QString& cloud_id, const QString& path);
    // Runs one card's write: nothing more when it has nothing to do (nothing), says what failed,
    // or "Template not found." when it found no template (false), else shows `done`; the grid is
    // reloaded unless the write failed.
    void _run_card_write(const std::function<std::optional<bool>()>& write, const QString& failure_prefix,
                         const QString& done);

    // What the designer showed when it was opened, to tell unsaved changes.
    DesignedLayout _opened_layout;
    const TemplateLibraryTexts _texts;
    const TemplateLibraryStore _store;
    TemplateCardGrid* _grid;
    QVBoxLayout* _designer_layout;
    // Declared last, so it goes first: it waits for its running downloads while the rest of the
    // page still stands.
    std::unique_ptr<template_components::ThumbnailDownloads> _thumbnails;
};
