/*
 * Opens pages by id, with switch_page as the common way in. It checks the id and the user's
 * access, takes the page from `pages` or has _create_page build it, records the page being left,
 * brings the new one to the front and queues _setup_nav to fit the ribbon to it. Back and the
 * shortcuts go through it too. While the window is idle, _precreate_next adds further pages to the
 * same hash, so a later opening finds them ready.
 */
#include "app/main_window.h"

#include "app/page_title.h"
#include "app/shortcut_defs.h"
#include "app/window_steps.h"
#include "auth/auth_manager.h"
#include "operations/common/services.h"
#include "pages/page_hooks.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "sidebar/sidebar.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/lay_out_ahead.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

// Opening pages: the page table, the history behind Back, pages built ahead and the shortcuts.

using namespace window_steps;

namespace {

// Added to the 300 ms before _start_preloading, this puts the first page built ahead about 2.3 s
// after the session opens; the others follow at least 500 ms apart.
constexpr int kPrecreateStartMs = 2000;
constexpr int kPrecreateStepMs = 500;
constexpr int kShortcutOperationDelayMs = 100;

}  // namespace

// The result points into page_table_, so it holds only while the table is unchanged; null means an
// unknown id.
const PageEntry* MainWindow::page_entry(const QString& page_id) const
{
    for (const PageEntry& entry : page_table_) {
        if (entry.id == page_id) return &entry;
    }
    return nullptr;
}

QWidget* MainWindow::_create_page(const QString& page_name)
{
    // This page needs a super admin on top of the module access that callers check. The null makes
    // switch_page stop without a message.
    if (page_name == QLatin1String("user_management") && !auth_manager.is_super_admin()) return nullptr;
    QWidget* page = build_page(page_name);
    // A page that could not be made is not recorded, so the next opening tries again.
    if (page) pages.insert(page_name, page);
    return page;
}

QWidget* MainWindow::_create_page_ahead(const QString& page_name)
{
    QWidget* page = _create_page(page_name);
    if (page) lay_out_ahead(*page);
    return page;
}

Services& MainWindow::page_services()
{
    if (!page_services_) page_services_ = std::make_unique<Services>(auth_manager.database());
    return *page_services_;
}

QWidget* MainWindow::build_page(const QString& page_name)
{
    const PageEntry* entry = page_entry(page_name);
    if (!entry) return nullptr;
    QWidget* page = entry->make(page_services(), auth_manager);
    if (!page) return nullptr;
    // Only what the page has not set itself is filled in, so a module id of its own choosing
    // stands.
    if (!_get_auth_manager(page)) set_auth_manager(page, &auth_manager);
    if (_get_module_id(page).isNull()) set_page_module_id(page, page_name);
    if (auto* settings = qobject_cast<SettingsPage*>(page)) {
        connect(settings->update_settings, &SoftwareUpdateCard::auto_check_changed, this,
                &MainWindow::follow_auto_update_checks);
        // A check that ended before this page existed is shown from the kept result; later ones
        // reach it through record_update_check.
        if (last_update_check_)
            settings->update_settings->show_check(last_update_check_->first, last_update_check_->second);
    }
    // The stack becomes the page's parent and deletes it with the frame.
    content_area->addWidget(page);
    return page;
}

void MainWindow::switch_page(const QString& page_name)
{
    guarded(QStringLiteral("Opening ") + page_title(page_name), [&] {
        if (page_name == QLatin1String("logout")) {
            // Asked before the sign-out, so that a no leaves the user signed in with the form
            // still open.
            if (!may_drop_open_forms()) return;
            auth_manager.logout();
            close();
            return;
        }
        if (!page_entry(page_name)) return;
        // Nobody signed in means nothing but the sign-in flow: no page opens.
        if (!auth_manager.get_current_user() || !auth_manager.has_module_access(page_name)) {
            show_warning(this, QStringLiteral("Access Denied"),
                         QStringLiteral("You don't have permission to access this module."));
            return;
        }
        if (!pages.contains(page_name)) _create_page(page_name);
        QWidget* page = pages.value(page_name);
        if (!page) return;

        const PageEntry* entry = page_entry(page_name);
        QWidget* dashboard = pages.value(QStringLiteral("dashboard"));
        // Opening a data-entry page marks the dashboard's figures as out of date at once, whether
        // or not anything is then saved.
        if (auto* figures = dynamic_cast<DataFiguresPage*>(dashboard); entry && entry->data_entry && figures) {
            figures->mark_data_dirty();
        }

        // Neither going back nor reopening the current page adds a step. Opening A, B, then C
        // leaves [A, B]; Back takes B off and shows it, leaving [A].
        if (!_navigating_back && _current_page && *_current_page != page_name) {
            _nav_history.append(*_current_page);
            // The oldest steps go first: at 51 entries, mid(1) keeps the latest 50.
            if (_nav_history.size() > kHistoryLimit)
                _nav_history = _nav_history.mid(_nav_history.size() - kHistoryLimit);
        }
        _current_page = page_name;
        content_area->setCurrentWidget(page);
        ribbon->set_active(page_name);
        sidebar->set_active(page_name);
        const QString title = page_title(page_name);
        title_bar->set_title(title);
        setWindowTitle(title + QStringLiteral(" - Corvun"));
        // Queued so that the page change completes first; the QPointer turns null if the page is
        // deleted in between.
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(page)] { _setup_nav(shown); });
    });
}

void MainWindow::_setup_nav(const QPointer<QWidget>& page)
{
    if (!page) return;
    guarded(QStringLiteral("Showing the page"), [&] {
        if (auto* ribbon_page = dynamic_cast<RibbonPage*>(page.data())) {
            ribbon_page->on_page_shown(*ribbon->nav_bar);
            return;
        }
        // A page that does not fill the bar itself gets an empty one, so the previous page's
        // buttons, search and filters do not linger.
        ribbon->nav_bar->clear_action_buttons();
        ribbon->nav_bar->search_input->hide();
        ribbon->nav_bar->remove_search_filters();
    });
}

void MainWindow::_go_back()
{
    if (_current_page) {
        auto* list_page = dynamic_cast<FormStackPage*>(pages.value(*_current_page));
        // Index 0 is the page's base view and anything above it an open form. Back closes that
        // form first and leaves the history alone.
        if (list_page && list_page->form_stack() && list_page->form_stack()->currentIndex() > 0) {
            if (list_page->has_unsaved_edits() && !confirm_discarding_input(this)) return;
            guarded(QStringLiteral("Closing the form"), [&] { list_page->_close_form(); });
            return;
        }
    }
    const QString target = _nav_history.isEmpty() ? QStringLiteral("dashboard") : _nav_history.takeLast();
    // Tells switch_page not to record this move. What the opening throws is caught in guarded, so
    // the flag is reset afterwards.
    _navigating_back = true;
    switch_page(target);
    _navigating_back = false;
}

void MainWindow::_start_preloading()
{
    // Page code needs no warming here: its tables are built when the program loads.
    QTimer::singleShot(kPrecreateStartMs, this, &MainWindow::_precreate_pages);
}

void MainWindow::_precreate_pages()
{
    _precreate_queue.clear();
    for (const QString& page_id : PRECREATE_ORDER) {
        // Pages already opened, such as the dashboard, are not queued again.
        if (!pages.contains(page_id)) _precreate_queue.append(page_id);
    }
    if (!_precreate_queue.isEmpty()) _precreate_next();
}

void MainWindow::_precreate_next()
{
    if (_precreate_queue.isEmpty()) return;
    const QString page_id = _precreate_queue.takeFirst();
    // Only pages the user may open are built ahead of time.
    try {
        // Checked at each step, because the user may have opened the page or signed out since the
        // queue was filled.
        if (!pages.contains(page_id) && auth_manager.get_current_user() && auth_manager.has_module_access(page_id)) {
            _create_page_ahead(page_id);
        }
    } catch (...) {
        app_log().warning(QStringLiteral("Building page ") + page_id + QStringLiteral(" ahead of time failed: ")
                          + error_text(std::current_exception()));
    }
    // Armed after a failure as well, so one page that cannot be built does not hold up the rest.
    // The pause lets the window handle input between builds.
    if (!_precreate_queue.isEmpty()) QTimer::singleShot(kPrecreateStepMs, this, &MainWindow::_precreate_next);
}

void MainWindow::_init_shortcuts()
{
    for (const ShortcutDef& def : _SHORTCUT_DEFS) {
        // Must run once per window: Qt treats two shortcuts with the same keys as ambiguous and
        // does not emit `activated` for them.
        auto* shortcut = new QShortcut(QKeySequence(def.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, page_id = def.page_id] { _run_shortcut(page_id); });
    }
}

// True means the new record may go ahead: the page has no form open, the form has no edits, or the
// user agreed to lose them.
bool MainWindow::confirm_discarding_open_form(QWidget* page)
{
    auto* list_page = dynamic_cast<FormStackPage*>(page);
    if (!list_page || !list_page->form_stack() || list_page->form_stack()->currentIndex() == 0) return true;
    if (!list_page->has_unsaved_edits()) return true;
    return show_question(this, QStringLiteral("Unsaved Changes"),
                         QStringLiteral("The open form has changes that are not saved.\n"
                                        "Discard them and start a new record?"));
}

void MainWindow::_run_shortcut(const QString& page_id)
{
    switch_page(page_id);
    guarded(QStringLiteral("Starting a new record"), [&] {
        QWidget* page = pages.value(page_id);
        // switch_page does not report whether it opened the page, so a refused or failed opening
        // is recognised here and the shortcut ends.
        if (_current_page != page_id || !page || content_area->currentWidget() != page) return;
        auto* new_record_page = dynamic_cast<NewRecordPage*>(page);
        if (!new_record_page) return;
        // Being allowed to open the page does not include creating records, which is a right of
        // its own.
        if (!enforce_permission(page, shortcut_module(page_id), QStringLiteral("create"))) return;
        if (!confirm_discarding_open_form(page)) return;
        // With the page as context, the call is dropped if the page is deleted during the 100 ms.
        // It needs its own guard because the outer one has returned by then.
        QTimer::singleShot(kShortcutOperationDelayMs, page, [this, new_record_page] {
            guarded(QStringLiteral("Starting a new record"), [&] { new_record_page->start_new_record(); });
        });
    });
}

void MainWindow::show_contact_info()
{
    // The phone and e-mail are read from the settings each time the box opens; the working hours
    // are fixed text.
    const SupportContacts contacts = page_services().settings.support_contacts();
    show_info(this, QStringLiteral("Contact Us"),
              QStringList{QStringLiteral("\U0001F4DE Support Helpline: ") + contacts.support_phone,
                          QStringLiteral("\U0001F4E7 Email: ") + contacts.support_email,
                          QStringLiteral("\U0001F550 Working Hours: 9 AM - 6 PM (Mon-Sat)")}
                  .join(QLatin1Char('\n')));
}
