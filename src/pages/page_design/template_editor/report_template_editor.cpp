/*
 * Runs the report designer: a toolbar and a layout bar around a paginated preview that holds the
 * design being edited. Controls send their changes to the preview, and saving or uploading reads
 * the whole design back from it, so the editor itself keeps only the picture paths, the loaded
 * template and the sample's report. Loading or resetting fills the preview first and then sets the
 * controls from what it holds, with signals blocked so they do not write back. The preview has to
 * exist before a toolbar handler runs, which decides the order of connections during setup.
 */
#include "pages/page_design/template_editor/report_template_editor.h"

#include "data/default_styling.h"
#include "operations/common/services.h"
#include "operations/pathologists/signing_pathologists.h"
#include "operations/report_templates/page_layout_options.h"
#include "operations/report_templates/template_design.h"
#include "operations/report_templates/template_styling.h"
#include "operations/reports/previewed_report.h"
#include "pages/page_design/designer_bars/cloud_upload.h"
#include "pages/page_design/designer_bars/toolbar_pieces.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/template_editor/designer_presets.h"
#include "pages/page_design/template_editor/layout_settings_bar.h"
#include "render/page/section_settings.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/icon_menu_button.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/picture_choice.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// The sample box offers at most this many, taken from the front of the list the service returns.
constexpr int kOfferedSamples = 20;

void print_failure(const char* what, const std::exception& error)
{
    std::printf("%s%s\n", what, error.what());
    // Flushed at once so the message is not left in the buffer when output goes to a file or pipe.
    std::fflush(stdout);
}

bool is_print_key(const QKeyEvent* event)
{
    // Only Ctrl is tested, so Ctrl+Shift+P counts as well.
    return event->key() == Qt::Key_P && event->modifiers().testFlag(Qt::ControlModifier);
}

// A non-empty text at images -> `band` -> path, else null.
QVariant image_path(const Json& styling, const char* band)
{
    // Each level is checked for presence and type before it is read, so a styling where `images`
    // is a list or `path` is a number gives null instead of throwing.
    const auto images = styling.find("images");
    if (images == styling.end() || !images->is_object()) return {};
    const auto entry = images->find(band);
    if (entry == images->end() || !entry->is_object()) return {};
    const auto path = entry->find("path");
    if (path == entry->end() || !path->is_string() || path->get<std::string>().empty()) return {};
    return QString::fromStdString(path->get<std::string>());
}

// A missing picture becomes JSON null rather than an empty string; image_path() reads either one
// back as null.
Json path_value(const QVariant& path) { return path.isNull() ? Json(nullptr) : Json(path.toString().toStdString()); }

}  // namespace

ReportTemplateEditor::ReportTemplateEditor(Services& page_services, QWidget* parent, bool open_active)
    : QWidget(parent), services(page_services)
{
    // The widgets come first because the loaders below fill the sample box and the pathologist
    // menu and pass data to the preview.
    setup_ui();
    // Installed on the application, so eventFilter() sees events for every widget and has to sort
    // out those outside the designer itself.
    qApp->installEventFilter(this);
    load_samples();
    load_pathologists();
    if (open_active) load_existing_template();
}

void ReportTemplateEditor::setup_ui()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_create_toolbar());
    layout_bar = new LayoutSettingsBar;
    layout_bar->setVisible(false);
    column->addWidget(layout_bar);
    preview = new PaginatedPreviewWidget;
    preview->setObjectName(QStringLiteral("ReportDesignerPreview"));
    column->addWidget(preview, 1);
    // Layout options go straight to the preview; the editor keeps no copy and gets them back
    // through get_settings() when saving.
    connect(layout_bar, &LayoutSettingsBar::option_changed, preview, &PaginatedPreviewWidget::set_layout_option);
    connect(preview, &PaginatedPreviewWidget::settingsChanged, this, &ReportTemplateEditor::_on_settings_changed);
    connect(preview, &PaginatedPreviewWidget::zoom_changed, this,
            [this](int percent) { zoom_label->setText(QString::number(percent) + QLatin1Char('%')); });
}

// Called before the preview is created, so nothing in here may touch it directly; the handlers use
// it only once a control is operated or filled later.
QWidget* ReportTemplateEditor::_create_toolbar()
{
    const Theme& t = current_theme;
    auto* toolbar = new DesignerToolbar;

    QHBoxLayout* group = toolbar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Sample:")));
    sample_combo = new IconComboBox;
    sample_combo->setMinimumWidth(200);
    sample_combo->setMaximumWidth(300);
    sample_combo->setFixedHeight(32);
    use_toolbar_look(sample_combo, "input");
    // Connected while the box is still empty. load_samples() fills it later, when the preview
    // exists, and relies on this signal to load or clear the report.
    connect(sample_combo, &QComboBox::currentIndexChanged, this, &ReportTemplateEditor::on_sample_changed);
    group->addWidget(sample_combo);

    group = toolbar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Pathologists:")));
    pathologist_btn = new IconMenuButton(QStringLiteral("Select pathologists…"));
    pathologist_btn->setMinimumWidth(160);
    pathologist_btn->setFixedHeight(32);
    use_toolbar_look(pathologist_btn, "picker");
    pathologist_menu = new QMenu(pathologist_btn);
    use_toolbar_look(pathologist_menu, "picker");
    pathologist_btn->setMenu(pathologist_menu);
    group->addWidget(pathologist_btn);

    layout_btn =
        new QPushButton(get_icon(QStringLiteral("settings"), t.text_secondary), QStringLiteral(" Layout Settings"));
    layout_btn->setCheckable(true);
    layout_btn->setFixedHeight(32);
    use_toolbar_look(layout_btn, "toggle");
    connect(layout_btn, &QPushButton::toggled, this, &ReportTemplateEditor::_toggle_layout_settings);
    toolbar->add_group()->addWidget(layout_btn);

    group = toolbar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Patient:")));
    patient_layout_combo = new QComboBox;
    patient_layout_combo->addItems(PATIENT_LAYOUT_PRESETS);
    patient_layout_combo->setMinimumWidth(150);
    patient_layout_combo->setFixedHeight(32);
    use_toolbar_look(patient_layout_combo, "input");
    // Connected after the looks are added: the first item becomes current while the box fills, and
    // a handler running then would reach for a preview that is not there yet, and would apply a
    // look nobody chose.
    connect(patient_layout_combo, &QComboBox::currentIndexChanged, this,
            &ReportTemplateEditor::_apply_patient_template);
    group->addWidget(patient_layout_combo);

    group = toolbar->add_group();
    group->addWidget(toolbar_caption(QStringLiteral("Test:")));
    test_layout_combo = new QComboBox;
    test_layout_combo->addItems(RESULT_TABLE_PRESETS);
    test_layout_combo->setMinimumWidth(140);
    test_layout_combo->setFixedHeight(32);
    use_toolbar_look(test_layout_combo, "input");
    // As with the patient box, the items are in place before the handler is connected.
    connect(test_layout_combo, &QComboBox::currentIndexChanged, this, &ReportTemplateEditor::_apply_test_template);
    group->addWidget(test_layout_combo);

    const ZoomButtons zoom = add_zoom_buttons(toolbar->add_group());
    zoom_label = zoom.label;
    // The lambdas look up the preview at the click, because there is no preview object to connect
    // to at this point.
    connect(zoom.zoom_out, &QPushButton::clicked, this, [this] { preview->zoom_out(); });
    connect(zoom.zoom_in, &QPushButton::clicked, this, [this] { preview->zoom_in(); });

    hide_empty_btn = new QPushButton(load_svg_icon(QStringLiteral("eye-off"), t.text_secondary, 16),
                                     QStringLiteral(" Hide Empty Info"));
    hide_empty_btn->setCheckable(true);
    hide_empty_btn->setFixedHeight(34);
    hide_empty_btn->setToolTip(QStringLiteral("Hide patient info fields that have no data or are N/A"));
    use_toolbar_look(hide_empty_btn, "toggle");
    connect(hide_empty_btn, &QPushButton::toggled, this, &ReportTemplateEditor::_on_hide_empty_toggled);
    toolbar->add_group()->addWidget(hide_empty_btn);

    group = toolbar->add_group();
    reset_btn = new QPushButton(get_icon(QStringLiteral("close"), t.text_secondary), QStringLiteral(" Reset"));
    reset_btn->setFixedHeight(34);
    reset_btn->setToolTip(QStringLiteral("Reset to default template"));
    use_toolbar_look(reset_btn, "outline");
    connect(reset_btn, &QPushButton::clicked, this, &ReportTemplateEditor::reset_to_default);
    group->addWidget(reset_btn);
    save_btn = new PrimaryButton(QStringLiteral(" Save"), get_icon(QStringLiteral("checkmark"), ON_ACCENT));
    save_btn->setFixedHeight(34);
    connect(save_btn, &QPushButton::clicked, this, &ReportTemplateEditor::save_template);
    group->addWidget(save_btn);
    thumbnail_btn =
        new QPushButton(load_svg_icon(QStringLiteral("image"), t.text_primary, 16), QStringLiteral(" Thumbnail"));
    thumbnail_btn->setFixedHeight(34);
    thumbnail_btn->setToolTip(QStringLiteral("Upload a thumbnail image for this template (visible on Cloud)"));
    use_toolbar_look(thumbnail_btn, "outline");
    connect(thumbnail_btn, &QPushButton::clicked, this, &ReportTemplateEditor::_pick_thumbnail);
    group->addWidget(thumbnail_btn);
    cloud_btn = new QPushButton(QStringLiteral(" ☁ Upload"));
    cloud_btn->setFixedHeight(34);
    cloud_btn->setToolTip(QStringLiteral("Upload this template to the cloud for sharing"));
    use_toolbar_look(cloud_btn, "cloud");
    connect(cloud_btn, &QPushButton::clicked, this, &ReportTemplateEditor::_upload_to_cloud);
    group->addWidget(cloud_btn);

    return toolbar;
}

// Ignores the index and goes by the text, which is what the preset function compares. The look's
// settings are merged into the patient section, so settings it does not name keep their values.
void ReportTemplateEditor::_apply_patient_template(int)
{
    const DesignSettings preset = patient_layout_preset(patient_layout_combo->currentText());
    if (!preset.isEmpty()) preview->update_section_settings(QStringLiteral("patient"), preset);
}

void ReportTemplateEditor::_apply_test_template(int)
{
    const DesignSettings preset = result_table_preset(test_layout_combo->currentText());
    // The test looks belong to the `content` section, the same one _show_preview_state() compares
    // them with. An unlisted text gives no settings and sends nothing.
    if (!preset.isEmpty()) preview->update_section_settings(QStringLiteral("content"), preset);
}

void ReportTemplateEditor::_toggle_layout_settings(bool checked) { layout_bar->setVisible(checked); }

// Only remembers the path. It is handed over when the template is uploaded, and loading or
// resetting a template replaces it.
void ReportTemplateEditor::_pick_thumbnail()
{
    const std::optional<QString> path =
        choose_picture(this, QStringLiteral("Select Thumbnail Image"),
                       QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)"));
    // Without a choice the earlier thumbnail stays.
    if (!path) return;
    card_logo_path = *path;
    show_toast(QStringLiteral("Thumbnail image selected."), QStringLiteral("success"));
}

// Refills the box while keeping the chosen sample if it is still offered. Signals stay on, so
// on_sample_changed() runs during the refill: the report is cleared along the way and loaded
// afresh when the row is selected again.
void ReportTemplateEditor::load_samples()
{
    try {
        const QList<Sample> samples = services.samples.list();
        // Read before clear(), which removes the rows and their ids.
        const QVariant remembered = sample_combo->currentData();
        sample_combo->clear();
        if (samples.isEmpty()) {
            // This row carries no id and sits at index 0, which on_sample_changed() treats as no
            // sample.
            sample_combo->addItem(QStringLiteral("No samples — create samples in Sample Management"));
            return;
        }
        sample_combo->addItem(QStringLiteral("Select a sample for preview…"));
        // Stays 0, the prompt row, when the remembered sample is gone or lies beyond the offered
        // ones.
        int restore = 0;
        for (int i = 0; i < samples.size() && i < kOfferedSamples; ++i) {
            const Sample& sample = samples.at(i);
            const QVariant id = sample.id;
            sample_combo->addItem(QStringLiteral("%1 (%2)").arg(sample.patient_name, sample.collection_date.left(10)),
                                  id);
            // The prompt takes row 0, so samples are shifted by one: the sample at position 2 in
            // the list is row 3 in the box.
            if (remembered.isValid() && remembered == id) restore = i + 1;
        }
        sample_combo->setCurrentIndex(restore);
    } catch (const std::exception& error) {
        print_failure("Failed to load samples: ", error);
        // The box may be partly filled when the error comes, so it is emptied before the message
        // goes in.
        sample_combo->clear();
        sample_combo->addItem(QStringLiteral("Error loading samples"));
    }
}

void ReportTemplateEditor::load_pathologists()
{
    try {
        // Fetched before anything is cleared, so a failing query leaves the old menu and selection
        // as they were.
        const QList<Pathologist> pathologists = services.pathologists.all();
        // Clearing the menu deletes the actions it owns, so the list of pointers to them has to be
        // emptied with it.
        pathologist_menu->clear();
        _pathologist_actions.clear();
        for (const Pathologist& pathologist : pathologists) {
            auto* action =
                new QAction(pathologist.name + QStringLiteral(" — ") + pathologist.designation, pathologist_menu);
            action->setCheckable(true);
            // The action carries the whole pathologist, so a later toggle needs no new query.
            action->setData(QVariant::fromValue(pathologist));
            {
                const QSignalBlocker quiet(action);
                action->setChecked(pathologist.is_default);
            }
            connect(action, &QAction::toggled, this, &ReportTemplateEditor::_on_pathologist_toggled);
            pathologist_menu->addAction(action);
            _pathologist_actions.append(action);
        }
        // Ticking the defaults does not run the handler, so this one call updates the button and
        // the preview once the list is complete. It also covers an empty list.
        _on_pathologist_toggled();
    } catch (const std::exception& error) {
        print_failure("Failed to load pathologists: ", error);
    }
}

// Rebuilds the selection from all actions instead of applying the one change, so names and signers
// follow the menu's order and not the order of clicking.
void ReportTemplateEditor::_on_pathologist_toggled()
{
    QList<Pathologist> selected;
    QStringList names;
    for (const QAction* action : _pathologist_actions) {
        if (!action->isChecked()) continue;
        const auto pathologist = action->data().value<Pathologist>();
        selected.append(pathologist);
        names.append(pathologist.name);
    }
    pathologist_btn->setText(names.isEmpty() ? QStringLiteral("Select pathologists…")
                                             : names.join(QStringLiteral(", ")));
    preview->set_pathologist(signing_pathologists_of(selected));
}

// Index 0 is a prompt or a message and -1 an empty box; both drop the current report and clear the
// preview's data.
void ReportTemplateEditor::on_sample_changed(int index)
{
    if (index <= 0) {
        current_report.reset();
        preview->set_report_data(std::nullopt, {});
        return;
    }
    const QVariant sample_id = sample_combo->itemData(index);
    // A row without an id changes nothing.
    if (!sample_id.isValid() || sample_id.isNull()) return;
    try {
        current_report = previewed_report_of_sample(services.reports, sample_id.toLongLong());
        if (current_report) {
            preview->set_report_data(current_report->heading, current_report->rows);
        } else {
            // The sample was looked up but has no report to show, so the previous sample's data
            // must not stay in the preview.
            preview->set_report_data(std::nullopt, {});
        }
    } catch (const std::exception& error) {
        print_failure("Failed to load sample details: ", error);
    }
}

// With no active design, or when reading it fails, the preview keeps what it started with; the
// failure is only printed, not shown in a message box.
void ReportTemplateEditor::load_existing_template()
{
    try {
        const std::optional<TemplateDesign> active = services.templates.active_report_design();
        if (active) load_template_data(*active);
    } catch (const std::exception& error) {
        print_failure("No existing template found, using defaults: ", error);
    }
}

// Returns false when the styling could not be read or loaded, after telling the user. The controls
// are brought in line with the preview in either case.
bool ReportTemplateEditor::load_template_data(const TemplateDesign& stored)
{
    current_template = stored;
    bool loaded = true;
    try {
        const QString text = current_template->styling.toString();
        // Blank text and {} both give an empty object and end up with the built-in design below,
        // while a list such as [] is valid JSON but throws on the next line and is reported like a
        // parse error.
        Json styling = text.trimmed().isEmpty() ? Json::object() : json_loads(text);
        if (!styling.is_object()) throw std::runtime_error("the styling is not a JSON object");
        // A template saved without a design shows the built-in one; keeping the last template's
        // design here would write it into this row on the next save.
        if (styling.empty()) styling = get_default_styling();
        // Pictures the styling does not name are the row's own: shown, and saved back as they were.
        fill_styling_image_path(styling, "header", stored.header_img_path);
        fill_styling_image_path(styling, "footer", stored.footer_img_path);
        fill_styling_image_path(styling, "card_logo", stored.feature_img_path);
        // Read after the row's own pictures are filled in, and assigned even when null:
        // _on_settings_changed() skips null paths, so relying on it would carry the previous
        // template's pictures into this one.
        header_image_path = image_path(styling, "header");
        footer_image_path = image_path(styling, "footer");
        card_logo_path = image_path(styling, "card_logo");
        preview->load_settings(styling);
    } catch (const std::exception& error) {
        show_warning(this, QStringLiteral("Error"), QStringLiteral("Failed to load template: ") + error_text(error));
        loaded = false;
    }
    // Reached after a failure too, so the controls show what the preview really holds.
    _show_preview_state();
    return loaded;
}

// Stores nothing by itself. Forgetting current_template means the next save passes no id, so the
// design is not tied to the template that was open before.
void ReportTemplateEditor::reset_to_default()
{
    header_image_path = QVariant();
    footer_image_path = QVariant();
    card_logo_path = QVariant();
    current_template.reset();
    preview->load_settings(get_default_styling());
    _show_preview_state();
}

// Sets the controls from the preview, never the other way. Call it after load_settings(), since it
// reads the result back.
void ReportTemplateEditor::_show_preview_state()
{
    const Json settings = preview->get_settings();
    layout_bar->restore(PageLayoutOptions::from_styling(settings));
    bool hide_empty = false;
    const auto patient = settings.find("patient");
    if (patient != settings.end() && patient->is_object()) {
        const auto flag = patient->find("hide_empty_fields");
        // Only a real boolean true ticks the button; an absent or differently typed flag counts as
        // off.
        hide_empty = flag != patient->end() && flag->is_boolean() && flag->get<bool>();
    }
    // The blockers last to the end of the function. Without them, setting the button and the boxes
    // would run their handlers and change the design just loaded.
    const QSignalBlocker quiet(hide_empty_btn);
    hide_empty_btn->setChecked(hide_empty);
    // The looks are stored only as the settings they set: the boxes name the one those show, or
    // the first look when the settings are a design of their own.
    const QSignalBlocker quiet_patient(patient_layout_combo);
    // The lookup gives -1 for a design that matches no look, and max() turns that into row 0. With
    // signals on, that fallback would merge the first look over the user's own design.
    patient_layout_combo->setCurrentIndex(
        std::max(0, applied_patient_preset(DesignSettings(PaginationManager::_extract_patient_settings(settings)))));
    const QSignalBlocker quiet_tests(test_layout_combo);
    test_layout_combo->setCurrentIndex(std::max(
        0, applied_result_table_preset(DesignSettings(PaginationManager::_extract_content_settings(settings)))));
}

// The design comes from the preview, but the header and footer paths come from the editor's
// fields, which are written into the styling as well as passed separately so both agree.
void ReportTemplateEditor::save_template()
{
    Json styling = preview->get_settings();
    set_styling_image_value(styling, "header", "path", path_value(header_image_path));
    set_styling_image_value(styling, "footer", "path", path_value(footer_image_path));
    try {
        // Stays empty when no template is open, after a reset for example; otherwise the save goes
        // to the open template's id.
        std::optional<qint64> stored_id;
        if (current_template) stored_id = current_template->id;
        const qint64 id =
            services.templates.store_report_design(stored_id, header_image_path, footer_image_path, styling);
        // Remembers the id after a first save, so saving again passes it and does not start
        // another template.
        if (!current_template) current_template.emplace().id = id;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save template: ") + error_text(error));
        // Returns before the success message and template_saved, so listeners hear only of saves
        // that went through.
        return;
    }
    show_info(this, QStringLiteral("Success"), QStringLiteral("Report template saved successfully!"));
    emit template_saved();
}

void ReportTemplateEditor::_upload_to_cloud()
{
    // A copy of the design, so removing paths below leaves the preview and the local template
    // untouched.
    Json design = preview->get_settings();
    // Paths on this computer mean nothing to another installation of the account.
    const auto images = design.find("images");
    if (images != design.end() && images->is_object()) {
        for (const char* band : {"header", "footer", "card_logo", "signature"}) {
            const auto image = images->find(band);
            // Only `path` is removed; other settings of the picture travel with the design.
            if (image != images->end() && image->is_object()) image->erase("path");
        }
    }
    // The thumbnail's path is passed on its own, separate from the design. The cloud id is that of
    // the open template, or an empty text when none is open.
    upload_design_to_cloud(this, {QStringLiteral("report"), QStringLiteral("Enter a name for this cloud template:"),
                                  QStringLiteral("My Report Template"), design, card_logo_path.toString(),
                                  current_template ? current_template->cloud_id.trimmed() : QString()});
}

void ReportTemplateEditor::_on_hide_empty_toggled(bool checked)
{
    // Merges this single key, so the other patient settings stay as they are.
    preview->update_section_settings(QStringLiteral("patient"), {{QStringLiteral("hide_empty_fields"), checked}});
}

// Keeps the editor's paths in step with pictures chosen in the preview. Settings that name no path
// leave the stored one in place; loading and resetting are what clear it.
void ReportTemplateEditor::_on_settings_changed(const Json& settings)
{
    const QVariant header = image_path(settings, "header");
    if (!header.isNull()) header_image_path = header;
    const QVariant footer = image_path(settings, "footer");
    if (!footer.isNull()) footer_image_path = footer;
}

// While the designer or anything in it has focus, Ctrl+P is its print preview: the override
// keeps the window's own Ctrl+P from firing, and the press is taken before a child such as a
// combo box can use it.
bool ReportTemplateEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is settled before the cast to QKeyEvent, and the widget check before the cast
    // to QWidget below. The same key also passes through window objects that are not widgets, and
    // those are let through.
    const bool key_event = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key_event || !watched->isWidgetType() || !is_print_key(static_cast<QKeyEvent*>(event))) return false;
    auto* target = static_cast<QWidget*>(watched);
    // isAncestorOf() counts only widgets in the same window, so a separate dialog opened from the
    // designer keeps its own Ctrl+P.
    if (target != this && !isAncestorOf(target)) return false;
    event->accept();
    // One stroke can arrive as a ShortcutOverride and then as a KeyPress; printing only on the
    // second opens the print preview once.
    if (event->type() == QEvent::KeyPress) preview->print_preview();
    return true;
}

// Passes keys that nothing else in the designer used on to the preview, even though it has no
// focus.
void ReportTemplateEditor::keyPressEvent(QKeyEvent* event)
{
    // A key the preview already saw and left comes back up here; it is not handed over twice.
    if (_forwarding_key || preview->isAncestorOf(focusWidget()) || focusWidget() == preview) {
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
        return;
    }
    // sendEvent() delivers at once, and a key the preview ignores travels up to its parent, back
    // into this function. The flag is still set then, so the second visit ignores the key instead
    // of sending it round again.
    _forwarding_key = true;
    QApplication::sendEvent(preview, event);
    _forwarding_key = false;
}
