#pragma once

#include "pages/settings/saved_inputs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class IconComboBox;
class ModernInput;
class QCheckBox;
class QLabel;
class QPushButton;
class SettingsService;

// The first card of the settings page: the laboratory's billing identity and logo, the default
// dialling code, the report download folder and the theme, in four sections that each save
// only themselves. Nothing is stored while the user edits.
class GeneralSettingsCard : public QWidget {
    Q_OBJECT

public:
    explicit GeneralSettingsCard(SettingsService& settings);

    // Fills the card from the database; errors pass to the caller.
    void load();
    // Blanks the card; nothing is stored.
    void reset();
    // The buttons that write or fill a field, for the page's rights.
    QList<QPushButton*> save_buttons() const;
    // What the user types, ticks or chooses in, for the page's rights.
    QList<QWidget*> inputs() const;
    // Whether the lab, phone or file section shows what it did not load or store. The theme box
    // is left out: it is the switch that Save UI Settings makes.
    bool holds_unsaved_input() const;

    void browse_download_path();
    void upload_logo();
    void remove_logo();
    // Pickers of the invoice pictures; no control of the card calls them yet, and their preview
    // labels are built by whoever wires them.
    void upload_invoice_header_img();
    void remove_invoice_header_img();
    void upload_invoice_footer_img();
    void remove_invoice_footer_img();
    void upload_signature();
    void remove_signature();

    void _save_lab_settings();
    void _save_phone_settings();
    void _save_file_settings();
    void _save_ui_settings();

    SettingsService& settings;
    // The logo chosen: the stored path, a picked file, or empty for none.
    QString billing_logo_path;
    QString invoice_header_img_path;
    QString invoice_footer_img_path;
    QString signature_img_path;

    ModernInput* billing_company_name;
    ModernInput* billing_address;
    ModernInput* billing_tagline;
    ModernInput* currency_name;
    ModernInput* currency_symbol;
    QLabel* logo_preview;
    QPushButton* btn_upload_logo;
    QPushButton* btn_remove_logo;
    IconComboBox* phone_country_code_combo;
    ModernInput* download_path_input;
    QCheckBox* dark_mode;
    QPointer<QLabel> inv_header_preview;
    QPointer<QLabel> inv_footer_preview;
    QPointer<QLabel> sig_preview;

private:
    void add_lab_section();
    void add_phone_section();
    void add_file_section();
    void add_interface_section();
    QList<QWidget*> lab_inputs() const;
    // Takes the lab section's inputs and logo as stored.
    void mark_lab_saved();

    QPushButton* save_lab_ = nullptr;
    QPushButton* save_phone_ = nullptr;
    QPushButton* save_file_ = nullptr;
    QPushButton* save_ui_ = nullptr;
    QPushButton* browse_download_ = nullptr;
    SavedInputs saved_inputs_;
    QString saved_logo_path_;
};
