/*
 * Puts the invoice designer together: a toolbar, the layout bar and a scrolled page preview. The
 * design being edited lives in the preview's _settings, and the editor changes it there. Edits
 * from the bars are merged in, repainted and announced through settingsChanged; edits made in the
 * preview arrive by its own signal and are passed on, with the layout bar brought up to date.
 * Loading, resetting and uploading a picture change the design first and then take that second
 * route.
 */
#include "pages/page_design/invoice_editor/invoice_template_editor.h"

#include "operations/common/services.h"
#include "operations/receipts/receipt_invoice.h"
#include "pages/page_design/designer_bars/cloud_upload.h"
#include "pages/page_design/designer_bars/toolbar_pieces.h"
#include "pages/page_design/invoice_editor/invoice_design_presets.h"
#include "pages/page_design/invoice_editor/invoice_image_store.h"
#include "pages/page_design/invoice_editor/invoice_layout_bar.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "pages/page_design/page_backdrop.h"
#include "render/invoice/invoice_settings.h"
#include "render/render_helpers.h"
#include "ui/colour_chooser.h"
#include "ui/file_chooser.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/style/page_backdrop_rules.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace {

// The sample box offers at most this many receipts, the first ones in the order the service
// returns them.
constexpr int kOfferedReceipts = 20;

void print_failure(const char* what, const std::exception& error)
{
    std::printf("%s%s\n", what, error.what());
    // Flushed at once, as stdout is usually buffered when it goes to a file or a pipe.
    std::fflush(stdout);
}

// Null and empty both give `otherwise`; a text of blanks counts as text and is kept.
QString text_or(const QVariant& value, const QString& otherwise)
{
    const QString text = value.isNull() ? QString() : value.toString();
    return text.isEmpty() ? otherwise : text;
}

// "Meera Iyer (RCPT-1042)"; a receipt stored without a number shows "INV" in its place.
QString sample_entry(const Receipt& receipt)
{
    // Both texts go in with one arg call, so a patient name that happens to contain "%2" is not
    // filled in again.
    return QStringLiteral("%1 (%2)").arg(text_or(receipt.patient_name, QStringLiteral("Unnamed patient")),
                                         text_or(receipt.receipt_number, QStringLiteral("INV")));
}

QComboBox* toolbar_combo(const QStringList& entries, int min_width)
{
    auto* combo = new QComboBox;
    combo->addItems(entries);
    combo->setMinimumWidth(min_width);
    combo->setFixedHeight(32);
    use_toolbar_look(combo, "input");
    return combo;
}

}  // namespace

// `page_services` may be null: the sample box then holds just "Default Sample" and _reset uses the
// plain defaults.
InvoiceTemplateEditor::InvoiceTemplateEditor(QWidget* parent, Services* page_services, bool preview_only)
    : QWidget(parent), services(page_services), preview_mode(preview_only)
{
    _setup_ui();
}

void InvoiceTemplateEditor::_setup_ui()
{
    // Created before the bars, because their handlers work on preview->_settings.
    preview = new InvoicePreviewWidget;
    connect(preview, &InvoicePreviewWidget::settingsChanged, this, &InvoiceTemplateEditor::_on_settings_changed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolbar = _create_toolbar();
    column->addWidget(toolbar);
    layout_bar = new InvoiceLayoutBar;
    // Starts hidden to match the unchecked Layout Settings button, which shows and hides it.
    layout_bar->hide();
    column->addWidget(layout_bar);
    connect(layout_bar, &InvoiceLayoutBar::setting_changed, this, &InvoiceTemplateEditor::_on_setting_change);
    connect(layout_bar, &InvoiceLayoutBar::upload_requested, this, &InvoiceTemplateEditor::_upload_image);
    connect(layout_bar, &InvoiceLayoutBar::colour_requested, this, &InvoiceTemplateEditor::_pick_color);
    // The bars are built in preview mode too and merely hidden, so load_settings and _reset can
    // use layout_bar without testing for it.
    if (preview_mode) {
        toolbar->hide();
        layout_bar->hide();
    }

    auto* preview_container = new QWidget;
    preview_container->setObjectName(QStringLiteral("InvoicePageArea"));
    auto* page_column = new QVBoxLayout(preview_container);
    page_column->setContentsMargins(20, 30, 20, 30);
    page_column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    page_column->addWidget(preview);

    scroll_area = new QScrollArea;
    // Lets the page area fill the viewport, so the page stays centred when there is room; once
    // zooming makes its fixed size larger than the view, the scroll bars take over.
    scroll_area->setWidgetResizable(true);
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setObjectName(QStringLiteral("InvoicePageScroll"));
    name_page_scroll_bars(scroll_area);
    scroll_area->setStyleSheet(page_backdrop_rules(current_theme));
    scroll_area->setWidget(preview_container);
    // The stretch gives the page all the height the two bars leave.
    column->addWidget(scroll_area, 1);
}

QWidget* InvoiceTemplateEditor::_create_toolbar()
{
    const Theme& t = current_theme;
    auto* bar = new DesignerToolbar;

    // Each box gets its entries before it is connected, so building the toolbar applies nothing.
    QHBoxLayout* group = bar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Preset:")));
    preset_combo = toolbar_combo(INVOICE_PRESETS, 120);
    connect(preset_combo, &QComboBox::currentIndexChanged, this, &InvoiceTemplateEditor::_apply_preset);
    group->addWidget(preset_combo);

    group = bar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Sample:")));
    sample_combo = toolbar_combo({}, 160);
    _fill_samples();
    connect(sample_combo, &QComboBox::currentIndexChanged, this, &InvoiceTemplateEditor::_on_sample_changed);
    group->addWidget(sample_combo);

    group = bar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Patient Layout:")));
    pat_combo = toolbar_combo(INVOICE_PATIENT_LAYOUTS, 110);
    connect(pat_combo, &QComboBox::currentIndexChanged, this, &InvoiceTemplateEditor::_apply_patient_layout);
    group->addWidget(pat_combo);

    group = bar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Table Theme:")));
    tbl_combo = toolbar_combo(INVOICE_TABLE_THEMES, 120);
    connect(tbl_combo, &QComboBox::currentIndexChanged, this, &InvoiceTemplateEditor::_apply_table_layout);
    group->addWidget(tbl_combo);

    layout_btn =
        new QPushButton(get_icon(QStringLiteral("settings"), t.text_secondary), QStringLiteral(" Layout Settings"));
    layout_btn->setCheckable(true);
    layout_btn->setFixedHeight(32);
    use_toolbar_look(layout_btn, "toggle");
    // layout_bar does not exist yet at this point; the lambda reads it through `this` when the
    // button is toggled, after _setup_ui has created it.
    connect(layout_btn, &QPushButton::toggled, this, [this](bool checked) { layout_bar->setVisible(checked); });
    bar->add_group()->addWidget(layout_btn);

    const ZoomButtons zoom = add_zoom_buttons(bar->add_group());
    zoom_out_btn = zoom.zoom_out;
    zoom_label = zoom.label;
    zoom_in_btn = zoom.zoom_in;
    connect(zoom_out_btn, &QPushButton::clicked, this, &InvoiceTemplateEditor::zoom_out);
    connect(zoom_in_btn, &QPushButton::clicked, this, &InvoiceTemplateEditor::zoom_in);

    group = bar->add_group();
    save_btn = new QPushButton(QStringLiteral("Save"));
    save_btn->setFixedHeight(34);
    // Saving is left to the receiver of save_requested; the editor itself writes no template.
    connect(save_btn, &QPushButton::clicked, this, &InvoiceTemplateEditor::save_requested);
    group->addWidget(save_btn);
    thumb_btn =
        new QPushButton(load_svg_icon(QStringLiteral("image"), t.text_primary, 16), QStringLiteral(" Thumbnail"));
    thumb_btn->setFixedHeight(34);
    thumb_btn->setToolTip(QStringLiteral("Upload a thumbnail image for this template (visible on Cloud)"));
    use_toolbar_look(thumb_btn, "outline");
    connect(thumb_btn, &QPushButton::clicked, this, &InvoiceTemplateEditor::_pick_thumbnail);
    group->addWidget(thumb_btn);
    cloud_btn = new QPushButton(QStringLiteral(" ☁ Upload"));
    cloud_btn->setFixedHeight(34);
    cloud_btn->setToolTip(QStringLiteral("Upload this template to the cloud for sharing"));
    use_toolbar_look(cloud_btn, "cloud");
    connect(cloud_btn, &QPushButton::clicked, this, &InvoiceTemplateEditor::_upload_to_cloud);
    group->addWidget(cloud_btn);

    return bar;
}

void InvoiceTemplateEditor::_fill_samples()
{
    // The invalid QVariant marks this entry as the one without a receipt, which _on_sample_changed
    // tests for.
    sample_combo->addItem(QStringLiteral("Default Sample"), QVariant());
    if (!services) return;
    try {
        const QList<Receipt> receipts = services->receipts.receipts();
        for (int i = 0; i < receipts.size() && i < kOfferedReceipts; ++i) {
            const Receipt& receipt = receipts.at(i);
            // Only the id is kept with the entry, so the receipt is read again when it is chosen.
            sample_combo->addItem(sample_entry(receipt), receipt.id);
        }
    } catch (const std::exception& error) {
        // A failed load is printed and the designer opens all the same, with the default sample
        // still on offer.
        print_failure("Failed to load receipts: ", error);
    }
}

// The common end of the toolbar's and the layout bar's edits. Keys not in `keys` keep their
// values, and settingsChanged carries the whole merged design. The layout bar is not refreshed
// from here, so a caller that needs that does it itself, as _pick_color does.
void InvoiceTemplateEditor::_merge_and_announce(const DesignSettings& keys)
{
    preview->_settings.merge(keys);
    preview->update();
    emit settingsChanged(preview->_settings);
}

void InvoiceTemplateEditor::_apply_preset(int)
{
    const DesignSettings preset = invoice_preset(preset_combo->currentText());
    // An entry without keys changes nothing, so it is not announced either.
    if (!preset.isEmpty()) _merge_and_announce(preset);
}

void InvoiceTemplateEditor::_apply_patient_layout(int)
{
    // "Horizontal" is stored as "horizontal", the spelling used by the patient_info schema and the
    // presets.
    _on_setting_change(QStringLiteral("patient_layout"), pat_combo->currentText().toLower());
}

void InvoiceTemplateEditor::_apply_table_layout(int)
{
    const DesignSettings theme = invoice_table_theme(tbl_combo->currentText());
    if (!theme.isEmpty()) _merge_and_announce(theme);
}

void InvoiceTemplateEditor::_on_setting_change(const QString& key, const QVariant& value)
{
    _merge_and_announce({{key, value}});
}

// Passes on a change made outside the two bars and shows it on the layout bar. The bar's show_
// functions send nothing back, so this cannot loop.
void InvoiceTemplateEditor::_on_settings_changed(const DesignSettings& new_settings)
{
    emit settingsChanged(new_settings);
    const QString colour = new_settings.value(QStringLiteral("primary_color")).toString();
    // Without a primary colour in the settings the swatch keeps the one it has.
    if (!colour.isEmpty()) layout_bar->show_colour(colour);
    layout_bar->show_visibility(new_settings);
}

void InvoiceTemplateEditor::_pick_color()
{
    const QColor start(
        preview->_settings.value(QStringLiteral("primary_color"), InvoiceLayoutBar::START_COLOUR).toString());
    const QColor picked = colour_chooser()(this, start, QString(), QString());
    // An invalid colour means that none was chosen, and the design stays as it was.
    if (!picked.isValid()) return;
    // name() gives the "#rrggbb" form, so any transparency is dropped.
    _on_setting_change(QStringLiteral("primary_color"), picked.name());
    layout_bar->show_colour(picked.name());
}

void InvoiceTemplateEditor::zoom_in()
{
    // The label and the page are redone only when the zoom reports a step.
    if (_zoom.zoom_in()) _apply_zoom();
}

void InvoiceTemplateEditor::zoom_out()
{
    if (_zoom.zoom_out()) _apply_zoom();
}

void InvoiceTemplateEditor::_apply_zoom()
{
    zoom_label->setText(_zoom.text());
    preview->_zoom = _zoom.factor();
    // The widget's size has to follow the factor it paints with, and the fixed size is also what
    // the scroll area measures.
    preview->setFixedSize(_zoom.scaled(A4_WIDTH, A4_HEIGHT));
    preview->update();
}

void InvoiceTemplateEditor::_pick_thumbnail()
{
    const QString picked = file_chooser().open_file(this, QStringLiteral("Select Thumbnail Image"),
                                                    QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)"));
    if (picked.isEmpty()) return;
    const std::optional<QString> stored = keep_invoice_image(this, QStringLiteral("card_logo_path"), picked);
    if (!stored) return;
    // Goes into the design without a repaint or settingsChanged; _upload_to_cloud reads it from
    // there.
    preview->_settings.insert(QStringLiteral("card_logo_path"), *stored);
    show_toast(QStringLiteral("Thumbnail image selected."), QStringLiteral("success"));
}

void InvoiceTemplateEditor::_upload_to_cloud()
{
    // A copy, so the paths taken out below stay in the design on screen.
    DesignSettings design = preview->_settings;
    // Read before the loop, which removes this key along with the other paths.
    const QString thumbnail = design.value(QStringLiteral("card_logo_path")).toString();
    // Paths on this computer mean nothing to another installation of the account.
    for (const char* key : {"header_img_path", "footer_img_path", "sig_path", "logo_path", "card_logo_path"})
        design.remove(QLatin1String(key));
    upload_design_to_cloud(this,
                           {QStringLiteral("invoice"), QStringLiteral("Enter a name for this cloud invoice template:"),
                            QStringLiteral("My Invoice Template"), variant_to_json(design.values()), thumbnail,
                            cloud_id_of(current_template)});
}

// Merges rather than replaces: a key missing from `settings` keeps the value the design already
// had, so what was loaded or edited before can show through. A caller that wants a clean start
// calls _reset first.
void InvoiceTemplateEditor::load_settings(const DesignSettings& settings)
{
    preview->_settings.merge(settings);
    preview->update();
    layout_bar->show_margins(settings);
    _on_settings_changed(settings);
}

void InvoiceTemplateEditor::_on_sample_changed()
{
    const QVariant receipt_id = sample_combo->currentData();
    // True for "Default Sample"; the empty data then replaces the receipt shown before.
    if (!receipt_id.isValid() || receipt_id.isNull()) {
        preview->set_invoice_data({});
        return;
    }
    if (!services) return;
    try {
        const std::optional<Receipt> receipt = services->receipts.receipt(receipt_id.toLongLong());
        // A receipt that is no longer found leaves the preview on the sample it had.
        if (receipt) preview->set_invoice_data(receipt_invoice_data(*receipt));
    } catch (const std::exception& error) {
        print_failure("Error loading sample: ", error);
    }
}

// `key` is the design key that the layout bar's button sent. Cancelling the dialog, or a picture
// that could not be kept, ends here with the design untouched.
void InvoiceTemplateEditor::_upload_image(const QString& key)
{
    const QString picked = file_chooser().open_file(this, QStringLiteral("Select Image"),
                                                    QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)"));
    if (picked.isEmpty()) return;
    const std::optional<QString> stored = keep_invoice_image(this, key, picked);
    if (!stored) return;
    // A reference, so the inserts below go straight into the preview's design.
    DesignSettings& design = preview->_settings;
    design.insert(key, *stored);
    // A new picture also switches its section on, so it appears even if that section had been
    // hidden. The header needs header_mode as well, set to "image" instead of "logo".
    if (key == QLatin1String("header_img_path")) {
        design.insert(QStringLiteral("header_mode"), QStringLiteral("image"));
        design.insert(QStringLiteral("show_header_img"), true);
    } else if (key == QLatin1String("footer_img_path")) {
        design.insert(QStringLiteral("show_footer_img"), true);
    } else if (key == QLatin1String("sig_path")) {
        design.insert(QStringLiteral("show_signature"), true);
    }
    preview->update();
    // Taken instead of _merge_and_announce because the Show / Hide ticks have to follow the flags
    // just set.
    _on_settings_changed(design);
}

// Starts a fresh design from the defaults plus the laboratory's name, tagline and address. Only
// the name has a substitute text; an empty tagline or address is stored as it is.
void InvoiceTemplateEditor::_reset()
{
    DesignSettings design(default_invoice_settings());
    if (services) {
        try {
            // Read before the first insert, so if it throws, the design holds the defaults alone
            // and not half an identity.
            const LabIdentity lab = services->settings.lab_identity();
            design.insert(QStringLiteral("company_name"), text_or(lab.company_name, QStringLiteral("Laboratory Name")));
            design.insert(QStringLiteral("company_tagline"), lab.tagline);
            design.insert(QStringLiteral("company_address"), lab.address);
        } catch (const std::exception&) {
            // The laboratory's identity is a convenience of a fresh design; the defaults stand in.
        }
    }
    // Assigned, not merged as in load_settings, so no key of the previous design survives.
    preview->_settings = design;
    preview->update();
    _on_settings_changed(preview->_settings);
}
