#include "pages/settings/settings_page.h"

#include "operations/common/services.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "pages/settings/ai_settings_card.h"
#include "pages/settings/backup_sync_card.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_card_frame.h"
#include "pages/settings/software_update_card.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QCheckBox>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace {

const QString kModule = QStringLiteral("settings");
const QString kEditRight = QStringLiteral("update");
}  // namespace

SettingsPage::SettingsPage(Services& page_services, BackupCardServices backup_services,
                           BackupCardTimings backup_timings, UpdateSource& updates)
    : services(page_services)
{
    setup_ui(std::move(backup_services), backup_timings, updates);
    load_settings();
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::setup_ui(BackupCardServices backup_services, BackupCardTimings backup_timings, UpdateSource& updates)
{
    auto* page_layout = new QVBoxLayout(this);
    page_layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // See-through without a style sheet: one here would restyle every widget of every card.
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget();
    cards_layout_ = new QVBoxLayout(content);
    const int padding = current_theme.spacing_page_padding;
    cards_layout_->setContentsMargins(padding, padding, padding, padding);
    cards_layout_->setSpacing(current_theme.spacing_between_cards);
    scroll->setWidget(content);
    page_layout->addWidget(scroll);

    general_settings = new GeneralSettingsCard(services.settings);
    add_card(general_settings);
    ai_settings = new AiSettingsCard(services.settings);
    add_card(ai_settings);
    update_settings = new SoftwareUpdateCard(services.settings, updates);
    add_card(update_settings);
    backup_settings = new BackupSyncCard(
        std::move(backup_services), [this] { rebuild_pages_after_restore(); }, backup_timings);
    add_card(backup_settings);
}

void SettingsPage::add_card(QWidget* card) { unplaced_cards_.emplace_back(card); }

bool SettingsPage::event(QEvent* event)
{
    // The cards join the column once the page stands where it is shown, just before its first
    // show: each move of a styled card into another parent restyles every widget in it.
    if (event->type() == QEvent::Polish) place_cards();
    return QWidget::event(event);
}

void SettingsPage::place_cards()
{
    for (std::unique_ptr<QWidget>& card : unplaced_cards_) cards_layout_->addWidget(card.release());
    unplaced_cards_.clear();
}

ReportTemplateEditor* SettingsPage::create_template_settings()
{
    template_editor = std::make_unique<ReportTemplateEditor>(services);
    return template_editor.get();
}

InvoiceTemplateEditor* SettingsPage::_create_invoice_template_tab()
{
    invoice_template_editor = std::make_unique<InvoiceTemplateEditor>(nullptr, &services);
    return invoice_template_editor.get();
}

void SettingsPage::on_page_shown(NavBarAccessor& nav_bar)
{
    nav_bar.set_search_visible(false);
    nav_bar.clear_action_buttons();
    auto* reset = new SecondaryButton(QStringLiteral("Reset to Default"));
    reset->setCursor(Qt::PointingHandCursor);
    connect(reset, &QPushButton::clicked, this, &SettingsPage::reset_settings);
    nav_bar.add_action_button(reset);
    // The account is known once the page is shown: a read-only one sees the values only, in
    // inputs that take nothing.
    for (QPushButton* button : general_settings->save_buttons() + ai_settings->save_buttons()
                                   + update_settings->guarded_buttons() + backup_settings->guarded_buttons()
                                   + QList<QPushButton*>{reset}) {
        guard_button(button, this, kModule, kEditRight);
    }
    for (QWidget* input : general_settings->inputs() + ai_settings->inputs()
                              + QList<QWidget*>{update_settings->auto_check_updates} + backup_settings->inputs()) {
        guard_input(input, this, kModule, kEditRight);
    }
}

void SettingsPage::rebuild_pages_after_restore()
{
    if (auto* host = dynamic_cast<PageHost*>(window())) host->rebuild_after_restore();
}

void SettingsPage::load_settings()
{
    try {
        general_settings->load();
        ai_settings->load();
    } catch (const std::exception& error) {
        std::printf("Error loading system settings: %s\n", error.what());
        std::fflush(stdout);
    }
}

bool SettingsPage::holds_unsaved_input() const
{
    return general_settings->holds_unsaved_input() || ai_settings->holds_unsaved_input()
           || backup_settings->holds_unsaved_input();
}

void SettingsPage::reset_settings()
{
    if (!enforce_permission(this, kModule, kEditRight)) return;
    if (!show_question(this, QStringLiteral("Reset Settings?"),
                       QStringLiteral("Are you sure you want to clear all System Settings back to defaults?"))) {
        return;
    }
    general_settings->reset();
    ai_settings->reset();
    show_info(this, QStringLiteral("Reset Complete"), QStringLiteral("Settings have been reset to blank properties."));
}
