#pragma once

#include "pages/page_hooks.h"
#include "pages/settings/backup_card_services.h"
#include "pages/settings/update_source.h"

#include <QWidget>

#include <memory>
#include <vector>

class AiSettingsCard;
class BackupSyncCard;
class SoftwareUpdateCard;
class GeneralSettingsCard;
class InvoiceTemplateEditor;
class ReportTemplateEditor;
class QVBoxLayout;
struct Services;

// The settings page: one scrolling column of cards, each built by its own class and stacked
// with add_card. The ribbon holds "Reset to Default", which blanks the cards without storing
// anything; every save checks the settings update right where it runs.
class SettingsPage : public QWidget, public RibbonPage, public UnsavedInputPage {
    Q_OBJECT

public:
    explicit SettingsPage(Services& services, BackupCardServices backup_services = program_backup_card_services(),
                          BackupCardTimings backup_timings = {}, UpdateSource& updates = program_update_source());
    ~SettingsPage() override;

    void on_page_shown(NavBarAccessor& nav_bar) override;
    // Fills the cards from the database; a failure is written to standard output and leaves the
    // rest of the cards as built.
    void load_settings();
    // For a user who may edit the settings: asks first, then blanks the cards (nothing stored).
    void reset_settings();
    // Whether a card shows input it did not load or store (the theme box aside).
    bool holds_unsaved_input() const override;

    // The report and the invoice template designer, kept by the page
    // (it places them nowhere): each call builds a new one, and the one kept before is deleted.
    ReportTemplateEditor* create_template_settings();
    InvoiceTemplateEditor* _create_invoice_template_tab();

    Services& services;
    GeneralSettingsCard* general_settings;
    AiSettingsCard* ai_settings;
    SoftwareUpdateCard* update_settings;
    BackupSyncCard* backup_settings;
    std::unique_ptr<ReportTemplateEditor> template_editor;
    std::unique_ptr<InvoiceTemplateEditor> invoice_template_editor;

protected:
    // Appends a card below the ones already stacked; it joins the column when the page is first
    // polished, in the window that shows it.
    void add_card(QWidget* card);
    bool event(QEvent* event) override;

private:
    void setup_ui(BackupCardServices backup_services, BackupCardTimings backup_timings, UpdateSource& updates);
    // Once a restore has replaced the database: the window rebuilds every page, this one included.
    void rebuild_pages_after_restore();
    void place_cards();

    QVBoxLayout* cards_layout_ = nullptr;
    // Built and filled, not yet in the column (owned here until then).
    std::vector<std::unique_ptr<QWidget>> unplaced_cards_;
};
