/*
 * Keeps the loaded templates in _templates, draws one card for each and runs the user's actions on
 * them. _load fills the list through _list_fn and redraws the grid. Add and edit go through
 * run_form and, if it yields a result, on to run_hook; delete and set-default reach run_hook
 * without a form. run_hook calls the derived page's hook inside change_library and, on success,
 * ends in _load, so the cards change only by a fresh listing. Each load replaces the list, so
 * pointers into it do not last and the cards hand back ids.
 */
#include "unwired/pages/template_settings_base/template_settings_page.h"

#include "core/logging.h"
#include "operations/report_templates/templates_service.h"
#include "pages/template_library/template_card_grid.h"
#include "ui/message_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/save_error_text.h"
#include "ui/template_components/template_page_header.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "unwired/pages/template_settings_base/template_card.h"
#include "unwired/pages/template_settings_base/template_form_dialog.h"

#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using template_settings::TemplateCard;
using template_settings::TemplateFormDialog;

namespace {

Logger logger() { return get_logger(QStringLiteral("src.pages.template_settings_base")); }

// Each ribbon call on its own: one that fails does not keep the other from running.
void guarded(const QString& what, const std::function<void()>& call)
{
    // Exceptions derived from std::exception end here as a warning; anything else thrown passes on
    // to the caller.
    try {
        call();
    } catch (const std::exception& error) {
        logger().warning(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

TemplateSettingsPage::TemplateSettingsPage(TemplatesService& service, TemplatePageTexts texts)
    : QWidget(nullptr), templates(service), page_title(std::move(texts.page_title)),
      page_subtitle(std::move(texts.page_subtitle)), accent_color(std::move(texts.accent_color))
{
    // Needs accent_color, already set in the initialiser list, and must create _scroll before the
    // first _load draws into it.
    _setup_ui();
    // _load calls _list_fn, which is pure in this class and has no derived override to reach while
    // this constructor runs. With `this` as context, a page destroyed before the timer fires is
    // not called.
    QTimer::singleShot(0, this, &TemplateSettingsPage::_load);
}

void TemplateSettingsPage::_setup_ui()
{
    setObjectName(QStringLiteral("TemplateSettingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    _add_btn = new QPushButton(QStringLiteral("＋  New Template"));
    _add_btn->setObjectName(QStringLiteral("TemplateNewButton"));
    _add_btn->setFixedSize(160, 40);
    _add_btn->setCursor(Qt::PointingHandCursor);
    _add_btn->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::DemiBold));
    _add_btn->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                                           "border-radius: 8px; padding: 0px 16px; }")
                                .arg(accent_color, ON_ACCENT));
    connect(_add_btn, &QPushButton::clicked, this, &TemplateSettingsPage::_on_add);
    auto* header = new template_components::TemplatePageHeader(page_title, page_subtitle, _add_btn);
    // The page's margins frame the header as they frame the grid.
    header->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setObjectName(QStringLiteral("TemplateSeparator"));
    separator->setMaximumHeight(1);
    layout->addWidget(separator);

    _scroll = new TemplateCardGrid;
    _grid_layout = _scroll->grid_layout();
    layout->addWidget(_scroll);
}

void TemplateSettingsPage::on_page_shown(NavBarAccessor& nav_bar)
{
    // Stored first, so current_nav_bar() is right even if both calls below fail. Only the address
    // is kept; the page does not own the bar.
    _current_nav_bar = &nav_bar;
    guarded(QStringLiteral("Hiding the ribbon search"), [&] { nav_bar.set_search_visible(false); });
    guarded(QStringLiteral("Clearing the ribbon actions"), [&] { nav_bar.clear_action_buttons(); });
}

void TemplateSettingsPage::_load()
{
    try {
        _templates = _list_fn();
    } catch (const std::exception& error) {
        // The user sees an empty library; the cause is kept for whoever reads the log.
        logger().warning(QStringLiteral("Listing the templates failed: ") + QString::fromUtf8(error.what()));
        // A throwing _list_fn leaves the previous list in place, so it is emptied here; otherwise
        // the grid would go on showing the earlier templates.
        _templates.clear();
    }
    _render_grid();
}

void TemplateSettingsPage::_render_grid()
{
    _scroll->clear();
    if (_templates.isEmpty()) {
        _scroll->show_empty(
            QStringLiteral("No templates yet.\n\nClick '＋ New Template' to create your first design."));
        return;
    }
    for (const TemplateDesign& tmpl : std::as_const(_templates)) {
        _scroll->add_card(new TemplateCard(
            tmpl, [this](qint64 tid) { _on_edit(tid); }, [this](qint64 tid) { _on_delete(tid); },
            [this](qint64 tid) { _on_set_default(tid); }));
    }
}

// Gives the first match as a pointer into _templates, valid until the next _load replaces the
// list.
const TemplateDesign* TemplateSettingsPage::find_template(qint64 tid) const
{
    for (const TemplateDesign& tmpl : _templates) {
        if (tmpl.id == tid) return &tmpl;
    }
    return nullptr;
}

std::optional<Json> TemplateSettingsPage::run_form(const TemplateDesign& tmpl, const QString& title)
{
    // The dialog lives on the stack and blocks in exec(), so its result is copied out on return,
    // before the dialog is destroyed.
    TemplateFormDialog dialog(tmpl, title, accent_color, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const std::optional<Json>& result = dialog.get_data();
    if (!result || result->empty()) return std::nullopt;
    return result;
}

void TemplateSettingsPage::run_hook(const std::function<void()>& hook, const QString& done,
                                    const QString& failure_prefix)
{
    try {
        // A std::exception from the hook or from change_library itself skips the toast and the
        // reload, so the cards stay as they were behind the error.
        templates.change_library(hook);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), failure_prefix + error_text(error));
        return;
    }
    show_toast(done, QStringLiteral("success"));
    _load();
}

void TemplateSettingsPage::_on_add()
{
    // Cuts the page title down to the kind: "Report Templates" becomes "Report", and the form is
    // titled "New Report Template".
    QString kind = page_title;
    kind.remove(QStringLiteral(" Templates")).remove(QStringLiteral(" Settings"));
    const std::optional<Json> form = run_form({}, QStringLiteral("New ") + kind + QStringLiteral(" Template"));
    if (!form) return;
    run_hook([&] { _create_fn(*form); }, QStringLiteral("Template created successfully."),
             QStringLiteral("Failed to create:\n"));
}

void TemplateSettingsPage::_on_edit(qint64 tid)
{
    const TemplateDesign* found = find_template(tid);
    if (!found) return;
    // Copied because the dialog runs its own event loop: a _load during it would replace
    // _templates and leave `found` dangling.
    const TemplateDesign tmpl = *found;
    const std::optional<Json> form = run_form(tmpl, QStringLiteral("Edit — ") + tmpl.name.value_or(QString()));
    if (!form) return;
    run_hook([&] { _update_fn(tid, *form); }, QStringLiteral("Template updated."),
             QStringLiteral("Failed to update:\n"));
}

void TemplateSettingsPage::_on_delete(qint64 tid)
{
    const TemplateDesign* found = find_template(tid);
    // An id that is not in the list does not stop here, unlike in _on_edit: the question shows an
    // empty name, and a yes still calls the hook.
    const QString name = found ? found->name.value_or(QString()) : QString();
    if (!show_question(this, QStringLiteral("Confirm Delete"),
                       QStringLiteral("Delete template '") + name + QStringLiteral("'?\nThis cannot be undone."))) {
        return;
    }
    run_hook([&] { _delete_fn(tid); }, QStringLiteral("Template deleted."), QStringLiteral("Failed to delete:\n"));
}

void TemplateSettingsPage::_on_set_default(qint64 tid)
{
    // No form and no question. The default mark moves only with the reload in run_hook, so a
    // failed hook leaves the cards unchanged.
    run_hook([&] { _set_default_fn(tid); }, QStringLiteral("This template is now the default."),
             QStringLiteral("Failed:\n"));
}
