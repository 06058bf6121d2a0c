#include "pages/settings/general_settings_card.h"

#include "operations/common/country_codes.h"
#include "operations/settings/lab_identity.h"
#include "operations/settings/settings_service.h"
#include "pages/page_hooks.h"
#include "pages/settings/image_pick.h"
#include "pages/settings/settings_card_frame.h"
#include "pages/settings/settings_save.h"
#include "ui/file_chooser.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/form_navigation/country_code_broadcaster.h"
#include "ui/widgets/inputs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kDefaultCountryCode = QStringLiteral("+91");

}  // namespace

GeneralSettingsCard::GeneralSettingsCard(SettingsService& settings_service) : settings(settings_service)
{
    settings_card_layout(this);
    add_lab_section();
    add_phone_section();
    add_file_section();
    add_interface_section();
    mark_lab_saved();
    saved_inputs_.mark_saved({phone_country_code_combo, download_path_input});
}

void GeneralSettingsCard::add_lab_section()
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(create_section_header(QStringLiteral("Lab Settings"), QStringLiteral("lab")));
    layout->addWidget(create_divider());
    billing_company_name = new ModernInput();
    billing_address = new ModernInput(QStringLiteral("Enter full address..."));
    billing_tagline = new ModernInput();
    currency_name = new ModernInput(QStringLiteral("e.g. USD, INR"));
    currency_symbol = new ModernInput(QStringLiteral("e.g. $, ₹"));

    logo_preview = new QLabel(kLogoPick.empty_text);
    logo_preview->setFixedSize(120, 120);
    logo_preview->setAlignment(Qt::AlignCenter);
    // "No Logo Selected" is wider than the box on one line.
    logo_preview->setWordWrap(true);
    logo_preview->setProperty("look", QStringLiteral("settings_logo_preview"));
    btn_upload_logo = new SecondaryButton(QStringLiteral("Upload Logo"));
    btn_upload_logo->setCursor(Qt::PointingHandCursor);
    btn_remove_logo = new QPushButton(QStringLiteral("Remove"));
    btn_remove_logo->setCursor(Qt::PointingHandCursor);
    btn_remove_logo->setProperty("look", QStringLiteral("settings_remove_logo"));
    connect(btn_upload_logo, &QPushButton::clicked, this, &GeneralSettingsCard::upload_logo);
    connect(btn_remove_logo, &QPushButton::clicked, this, &GeneralSettingsCard::remove_logo);
    auto* logo_row = new QHBoxLayout();
    logo_row->addWidget(logo_preview);
    auto* logo_buttons = new QVBoxLayout();
    logo_buttons->addWidget(btn_upload_logo);
    logo_buttons->addWidget(btn_remove_logo);
    logo_buttons->addStretch();
    logo_row->addLayout(logo_buttons);
    logo_row->addStretch();

    QFormLayout* form = settings_form(16);
    form->addRow(settings_form_label(QStringLiteral("Lab Name")), billing_company_name);
    form->addRow(settings_form_label(QStringLiteral("Address")), billing_address);
    form->addRow(settings_form_label(QStringLiteral("Tagline")), billing_tagline);
    form->addRow(settings_form_label(QStringLiteral("Currency Name")), currency_name);
    form->addRow(settings_form_label(QStringLiteral("Currency Symbol")), currency_symbol);
    form->addRow(settings_form_label(QStringLiteral("Logo (Max 2MB)")), logo_row);
    layout->addLayout(form);
    layout->addLayout(
        save_section_footer(QStringLiteral("Save Lab Settings"), save_lab_, [this] { _save_lab_settings(); }));
    layout->addSpacing(20);
}

void GeneralSettingsCard::add_phone_section()
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(create_section_header(QStringLiteral("Phone Settings"), QStringLiteral("phone")));
    layout->addWidget(create_divider());
    phone_country_code_combo = new IconComboBox();
    phone_country_code_combo->setFixedHeight(42);
    phone_country_code_combo->setMinimumWidth(220);
    phone_country_code_combo->setProperty("look", QStringLiteral("settings_phone_combo"));
    for (const CountryCode& country : COUNTRY_CODES) phone_country_code_combo->addItem(country.label, country.code);
    phone_country_code_combo->setCurrentIndex(0);
    auto* hint = new QLabel(
        QStringLiteral("This country code will be auto-selected in all phone number fields across the application."));
    hint->setProperty("look", QStringLiteral("settings_hint"));
    hint->setWordWrap(true);
    QFormLayout* form = settings_form(16);
    form->addRow(settings_form_label(QStringLiteral("Default Country Code")), phone_country_code_combo);
    form->addRow(settings_form_label(QString()), hint);
    layout->addLayout(form);
    layout->addLayout(
        save_section_footer(QStringLiteral("Save Phone Settings"), save_phone_, [this] { _save_phone_settings(); }));
    layout->addSpacing(20);
}

void GeneralSettingsCard::add_file_section()
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(create_section_header(QStringLiteral("File Management & Exports"), QStringLiteral("folder")));
    layout->addWidget(create_divider());
    download_path_input = new ModernInput(QStringLiteral("Leave empty for Default (Desktop/Corvun)"));
    browse_download_ = new SecondaryButton(QStringLiteral("Browse..."));
    browse_download_->setCursor(Qt::PointingHandCursor);
    connect(browse_download_, &QPushButton::clicked, this, &GeneralSettingsCard::browse_download_path);
    auto* row = new QHBoxLayout();
    row->addWidget(download_path_input);
    row->addWidget(browse_download_);
    QFormLayout* form = settings_form(16);
    form->addRow(settings_form_label(QStringLiteral("Report Download Path")), row);
    layout->addLayout(form);
    layout->addLayout(
        save_section_footer(QStringLiteral("Save File Settings"), save_file_, [this] { _save_file_settings(); }));
    layout->addSpacing(20);
}

void GeneralSettingsCard::add_interface_section()
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(create_section_header(QStringLiteral("Application UI"), QStringLiteral("palette")));
    layout->addWidget(create_divider());
    dark_mode = new QCheckBox(QStringLiteral("Enable Dark Mode"));
    dark_mode->setCursor(Qt::PointingHandCursor);
    layout->addWidget(dark_mode);
    layout->addLayout(
        save_section_footer(QStringLiteral("Save UI Settings"), save_ui_, [this] { _save_ui_settings(); }));
}

QList<QPushButton*> GeneralSettingsCard::save_buttons() const
{
    return {save_lab_, save_phone_, save_file_, save_ui_, btn_upload_logo, btn_remove_logo, browse_download_};
}

QList<QWidget*> GeneralSettingsCard::inputs() const
{
    return lab_inputs() + QList<QWidget*>{phone_country_code_combo, download_path_input, dark_mode};
}

QList<QWidget*> GeneralSettingsCard::lab_inputs() const
{
    return {billing_company_name, billing_address, billing_tagline, currency_name, currency_symbol};
}

void GeneralSettingsCard::mark_lab_saved()
{
    saved_inputs_.mark_saved(lab_inputs());
    saved_logo_path_ = billing_logo_path;
}

bool GeneralSettingsCard::holds_unsaved_input() const
{
    return saved_inputs_.any_changed() || billing_logo_path != saved_logo_path_;
}

void GeneralSettingsCard::load()
{
    const LabIdentity identity = settings.lab_identity();
    billing_company_name->setText(identity.company_name);
    billing_address->setText(identity.address);
    billing_tagline->setText(identity.tagline);
    currency_name->setText(identity.currency_name);
    currency_symbol->setText(identity.currency_symbol);
    const QString logo_file = stored_logo_file(identity.logo);
    if (!logo_file.isEmpty()) {
        billing_logo_path = identity.logo;
        show_image(logo_preview, logo_file);
    }
    if (const std::optional<QString> theme = settings.setting(QStringLiteral("theme_mode"))) {
        dark_mode->setChecked(*theme == QLatin1String("dark"));
    }
    if (const std::optional<QString> folder = settings.setting(QStringLiteral("report_download_path"))) {
        download_path_input->setText(*folder);
    }
    const std::optional<QString> code = settings.setting(QStringLiteral("phone_country_code"));
    if (code && !code->isEmpty()) {
        const int index = phone_country_code_combo->findData(*code);
        if (index >= 0) phone_country_code_combo->setCurrentIndex(index);
    }
    mark_lab_saved();
    saved_inputs_.mark_saved({phone_country_code_combo, download_path_input});
}

void GeneralSettingsCard::reset()
{
    billing_company_name->clear();
    billing_address->clear();
    billing_tagline->clear();
    currency_name->clear();
    currency_symbol->clear();
    remove_logo();
    dark_mode->setChecked(false);
    download_path_input->clear();
    phone_country_code_combo->setCurrentIndex(0);
}

void GeneralSettingsCard::browse_download_path()
{
    const QString folder = file_chooser().choose_folder(this, QStringLiteral("Select Report Download Folder"));
    if (!folder.isEmpty()) download_path_input->setText(folder);
}

void GeneralSettingsCard::upload_logo()
{
    if (const std::optional<QString> path = pick_image(this, kLogoPick, logo_preview)) billing_logo_path = *path;
}

void GeneralSettingsCard::remove_logo()
{
    billing_logo_path.clear();
    clear_image(kLogoPick, logo_preview);
}

void GeneralSettingsCard::upload_invoice_header_img()
{
    if (const std::optional<QString> path = pick_image(this, kInvoiceHeaderPick, inv_header_preview))
        invoice_header_img_path = *path;
}

void GeneralSettingsCard::remove_invoice_header_img()
{
    invoice_header_img_path.clear();
    clear_image(kInvoiceHeaderPick, inv_header_preview);
}

void GeneralSettingsCard::upload_invoice_footer_img()
{
    if (const std::optional<QString> path = pick_image(this, kInvoiceFooterPick, inv_footer_preview))
        invoice_footer_img_path = *path;
}

void GeneralSettingsCard::remove_invoice_footer_img()
{
    invoice_footer_img_path.clear();
    clear_image(kInvoiceFooterPick, inv_footer_preview);
}

void GeneralSettingsCard::upload_signature()
{
    if (const std::optional<QString> path = pick_image(this, kSignaturePick, sig_preview)) signature_img_path = *path;
}

void GeneralSettingsCard::remove_signature()
{
    signature_img_path.clear();
    clear_image(kSignaturePick, sig_preview);
}

void GeneralSettingsCard::_save_lab_settings()
{
    const bool saved = run_settings_save(this, QStringLiteral("Failed to save lab settings: "), [this] {
        settings.store_lab_identity({billing_company_name->text(), billing_address->text(), billing_tagline->text(),
                                     currency_name->text(), currency_symbol->text(), billing_logo_path});
        billing_logo_path = settings.lab_identity().logo;
    });
    if (!saved) return;
    mark_lab_saved();
    show_toast(QStringLiteral("Lab settings saved!"), QStringLiteral("success"));
}

void GeneralSettingsCard::_save_phone_settings()
{
    QString code = phone_country_code_combo->currentData().toString();
    if (code.isEmpty()) code = kDefaultCountryCode;
    const bool saved = run_settings_save(this, QStringLiteral("Failed to save phone settings: "),
                                         [&] { settings.store_setting(QStringLiteral("phone_country_code"), code); });
    if (!saved) return;
    saved_inputs_.mark_saved({phone_country_code_combo});
    try {
        CountryCodeBroadcaster::instance().broadcast(code);
    } catch (const std::exception&) {
        // The stored default counts; rows that missed the news pick it up when they are built.
    }
    show_toast(QStringLiteral("Phone settings saved!"), QStringLiteral("success"));
}

void GeneralSettingsCard::_save_file_settings()
{
    const QString folder = download_path_input->text();
    const bool saved = run_settings_save(this, QStringLiteral("Failed to save file settings: "), [&] {
        settings.store_setting(QStringLiteral("report_download_path"), folder);
    });
    if (!saved) return;
    saved_inputs_.mark_saved({download_path_input});
    show_toast(QStringLiteral("File settings saved!"), QStringLiteral("success"));
}

void GeneralSettingsCard::_save_ui_settings()
{
    const QString theme = dark_mode->isChecked() ? QStringLiteral("dark") : QStringLiteral("light");
    // The switch builds every page again: a form left open with unsaved input on another page is
    // asked about first, and No keeps it and the theme it was typed in.
    auto* host = dynamic_cast<PageHost*>(window());
    if (host && !host->confirm_dropping_open_forms()) return;
    const bool saved = run_settings_save(this, QStringLiteral("Failed to apply theme: "),
                                         [&] { settings.store_setting(QStringLiteral("theme_mode"), theme); });
    if (!saved) return;
    // The switch deletes the main window's frame, this card with it: it runs once the click is
    // over, and the toast after it, in the new colours.
    QTimer::singleShot(0, qApp, [theme] {
        ThemeManager::set_theme(theme);
        show_toast(QStringLiteral("UI theme applied!"), QStringLiteral("success"));
    });
}
