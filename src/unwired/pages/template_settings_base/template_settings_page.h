#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_design.h"
#include "pages/page_hooks.h"
#include "render/print_palette.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QPushButton;
class TemplateCardGrid;
class TemplatesService;

// What a derived page names itself by; the title also names the kind in the add form's title.
struct TemplatePageTexts {
    QString page_title = QStringLiteral("Template Settings");
    QString page_subtitle = QStringLiteral("Manage templates");
    // Fills the add button and each form's Browse and save buttons.
    QString accent_color = PRINT_TEAL;
};

// A library of named templates shown as a grid of cards, three to a row, with a header whose
// "＋  New Template" button adds one. It owns no storage: a derived page lists, creates,
// updates, deletes and marks the default template through the five hooks, and this page runs
// the form, the delete question, the write scope around each hook, the toasts and the reload.
//
// It checks no right and has no module of its own, so nothing opens it as it is. A page derived
// from it must add the guards the other template pages have (hide what the user may not do and
// refuse it where it runs) before it is made reachable.
class TemplateSettingsPage : public QWidget, public RibbonPage {
    Q_OBJECT

public:
    // The first load runs once control is back in the event loop, when the derived page is
    // complete.
    explicit TemplateSettingsPage(TemplatesService& templates, TemplatePageTexts texts = {});

    // Hides the ribbon's search box and empties its action area; the header's button is the
    // page's only creation control.
    void on_page_shown(NavBarAccessor& nav_bar) override;

    TemplatesService& templates;
    const QString page_title;
    const QString page_subtitle;
    const QString accent_color;
    QPushButton* _add_btn;
    TemplateCardGrid* _scroll;
    QGridLayout* _grid_layout;

protected:
    // The hooks run on the user-interface thread inside one write of the service's that this
    // page completes after them: they leave their writes pending and never commit. A hook reports a failure
    // by throwing; the text of the exception is shown. `form` is a form's result (see
    // TemplateFormDialog::get_data); the default badge follows what the next list reports, so
    // clearing the former default belongs to _set_default_fn.
    virtual QList<TemplateDesign> _list_fn() = 0;
    virtual void _create_fn(const Json& form) = 0;
    virtual void _update_fn(qint64 tid, const Json& form) = 0;
    virtual void _delete_fn(qint64 tid) = 0;
    virtual void _set_default_fn(qint64 tid) = 0;

    // The ribbon given by the last on_page_shown, or nullptr.
    NavBarAccessor* current_nav_bar() const { return _current_nav_bar; }

    void _load();
    void _on_add();
    void _on_edit(qint64 tid);
    void _on_delete(qint64 tid);
    void _on_set_default(qint64 tid);

private:
    void _setup_ui();
    void _render_grid();
    // The template with this id among the loaded ones, or nullptr.
    const TemplateDesign* find_template(qint64 tid) const;
    // Runs `hook` in a write scope; on success shows `done` and reloads, on failure shows
    // `failure_prefix` followed by the error's text. What failed leaves the database as it was.
    void run_hook(const std::function<void()>& hook, const QString& done, const QString& failure_prefix);
    // The form over this page; its result, or nothing when it was cancelled.
    std::optional<Json> run_form(const TemplateDesign& tmpl, const QString& title);

    QList<TemplateDesign> _templates;
    NavBarAccessor* _current_nav_bar = nullptr;
};
