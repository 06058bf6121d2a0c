/*
 * Builds the designer page, fills its panels from the stored rows, and turns their contents back
 * into rows on Save. Every panel's change signal runs through _note_edit, which restarts one
 * timer; when it fires, the panels are read afresh and the mock-up is redrawn. Loading, previewing
 * and saving share the same panel get_config and set_config maps, so the preview shows what a save
 * would write. _unreadable links load to save: a section put there by a failed load is left out of
 * the save until an edit takes it off.
 */
#include "unwired/pages/page_design/header_footer/header_footer_settings_widget.h"

#include "core/logging.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/style/area_sheets.h"
#include "ui/widgets/buttons.h"
#include "unwired/operations/report_templates/header_footer_service.h"
#include "unwired/pages/page_design/body_styling/live_preview.h"
#include "unwired/pages/page_design/body_styling/pathologist_controls.h"
#include "unwired/pages/page_design/body_styling/patient_details_controls.h"
#include "unwired/pages/page_design/body_styling/report_table_controls.h"
#include "unwired/pages/page_design/header_footer/section_panel.h"
#include "unwired/render/html_preview/section_html.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

Logger designer_log() { return get_logger(QStringLiteral("src.ui.page_design.header_footer")); }

// These names are the keys of the stored rows, the entries of _unreadable and the section argument
// of the HTML generator, so one spelling has to serve all three.
const QString kHeader = QStringLiteral("header");
const QString kFooter = QStringLiteral("footer");
const QString kContent = QStringLiteral("content");

QString section_name(const QString& section)
{
    if (section == kHeader) return QStringLiteral("header");
    if (section == kFooter) return QStringLiteral("footer");
    return QStringLiteral("report body styling");
}

}  // namespace

// The order matters: the timer must exist before a panel can signal, since _note_edit starts it,
// and _load_existing needs the panels that _build creates.
HeaderFooterSettingsWidget::HeaderFooterSettingsWidget(HeaderFooterService& given, QWidget* parent)
    : QWidget(parent), service(given)
{
    _update_timer = new QTimer(this);
    _update_timer->setSingleShot(true);
    _update_timer->setInterval(300);
    connect(_update_timer, &QTimer::timeout, this, &HeaderFooterSettingsWidget::_refresh_preview);
    _build();
    _load_existing();
}

void HeaderFooterSettingsWidget::_build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Header & Footer Settings"));
    title->setFont(QFont(QStringLiteral("Segoe UI"), 20, QFont::Bold));
    // The application sheet sets every label's font, so the title's rule there sets its own too.
    title->setObjectName(QStringLiteral("DesignerTitle"));
    layout->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Configure your report header and footer design per lab"));
    subtitle->setObjectName(QStringLiteral("DesignerSubtitle"));
    layout->addWidget(subtitle);

    header_section = new SectionPanel(QStringLiteral("Header"));
    footer_section = new SectionPanel(QStringLiteral("Footer"));
    layout->addWidget(header_section);
    layout->addWidget(footer_section);
    connect(header_section, &SectionPanel::changed, this, [this] { _note_edit(kHeader); });
    connect(footer_section, &SectionPanel::changed, this, [this] { _note_edit(kFooter); });

    // Puts a panel that was created without a parent into a titled box; adding it to the box's
    // layout gives it its parent, and so its owner. The lambda refers to the local layout, so it
    // must not outlive _build.
    const auto boxed = [&](const QString& box_title, QWidget* panel) {
        auto* box = new QGroupBox(box_title);
        box->setObjectName(QStringLiteral("DesignGroup"));
        box->setStyleSheet(design_group_sheet());
        (new QVBoxLayout(box))->addWidget(panel);
        layout->addWidget(box);
    };
    table_controls = new ReportTableControls;
    patient_controls = new PatientDetailsControls;
    pathologist_controls = new PathologistControls;
    boxed(QStringLiteral("📊 Report Table Styling"), table_controls);
    boxed(QStringLiteral("\U0001F9D1\u200D\u2695\uFE0F Patient Details Styling"), patient_controls);
    boxed(QStringLiteral("\u270D\uFE0F Pathologist / Signature Styling"), pathologist_controls);
    // The three styling panels are stored together in the one content row, so an edit in any of
    // them marks that whole row as edited.
    const auto body_edit = [this] { _note_edit(kContent); };
    connect(table_controls, &ReportTableControls::changed, this, body_edit);
    connect(patient_controls, &PatientDetailsControls::changed, this, body_edit);
    connect(pathologist_controls, &PathologistControls::changed, this, body_edit);

    preview = new LivePreview;
    layout->addWidget(preview);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* reset_btn = new QPushButton(QStringLiteral("🔄 Reset to Default"));
    reset_btn->setFixedHeight(42);
    reset_btn->setObjectName(QStringLiteral("DesignerResetButton"));
    connect(reset_btn, &QPushButton::clicked, this, &HeaderFooterSettingsWidget::_reset);
    auto* save_btn = new PrimaryButton(QStringLiteral("💾 Save Settings"));
    save_btn->setFixedHeight(42);
    connect(save_btn, &QPushButton::clicked, this, &HeaderFooterSettingsWidget::_save);
    buttons->addWidget(reset_btn);
    buttons->addWidget(save_btn);
    layout->addLayout(buttons);
    layout->addStretch();
}

// Signals raised while stored values are being filled in are not the user's edits, so they leave
// _unreadable alone. The preview is scheduled in both cases.
void HeaderFooterSettingsWidget::_note_edit(const QString& section)
{
    if (!_loading) _unreadable.remove(section);
    _schedule_preview();
}

// Starting a running timer begins its interval again, so a burst of edits costs one refresh: edits
// at 0, 200 and 400 ms give a single redraw at about 700 ms.
void HeaderFooterSettingsWidget::_schedule_preview() { _update_timer->start(); }

// The three keys here must match those _apply_row looks up, or a saved panel would come back
// without its values.
Json HeaderFooterSettingsWidget::_body_config() const
{
    Json body = Json::object();
    body["table"] = table_controls->get_config();
    body["patient"] = patient_controls->get_config();
    body["pathologist"] = pathologist_controls->get_config();
    return body;
}

// May throw, so the timer and the other internal callers go through _refresh_preview. Both bands
// are generated before the preview is touched; an error in either leaves the page shown as it was.
// The lab map is empty, so the bands are drawn without any lab details.
void HeaderFooterSettingsWidget::_do_preview_update()
{
    const Json lab = Json::object();
    const Json body = _body_config();
    const QString header_html =
        generate_section_html(kHeader, header_section->get_type(), header_section->get_config(), lab);
    const QString footer_html =
        generate_section_html(kFooter, footer_section->get_type(), footer_section->get_config(), lab);
    preview->update_preview(header_html, footer_html, lab, body);
}

void HeaderFooterSettingsWidget::_refresh_preview()
{
    // A stored or typed value the page refuses (a colour by name, say) costs this refresh only:
    // the page shown stays, and the window is built and used as ever.
    try {
        _do_preview_update();
    } catch (const std::exception& error) {
        designer_log().error(QStringLiteral("Preview refresh failed: ") + QString::fromUtf8(error.what()));
    }
}

void HeaderFooterSettingsWidget::_load_existing()
{
    // A copy for the message, apart from _unreadable: an edit may empty the member before the
    // delayed warning runs.
    QStringList unreadable;
    _loading = true;
    // Each section on its own, so that one bad row costs only its own panel.
    for (const QString& section : {kHeader, kFooter, kContent}) {
        try {
            _apply_row(section, service.section_row(section));
        } catch (const std::exception& error) {
            designer_log().warning(QStringLiteral("Could not read the stored %1 settings: %2")
                                       .arg(section, QString::fromUtf8(error.what())));
            unreadable << section;
            _unreadable.insert(section);
        }
    }
    // From here on a panel's change signal counts as an edit.
    _loading = false;
    // Draws the first page at once instead of waiting for the timer.
    _refresh_preview();
    if (!unreadable.isEmpty()) {
        // Once the window is up, not in the middle of building it.
        QTimer::singleShot(0, this, [this, unreadable] { _warn_unreadable(unreadable); });
    }
}

void HeaderFooterSettingsWidget::_apply_row(const QString& section, const std::optional<Json>& row)
{
    // With no row stored, the panels keep the values they were built with.
    if (!row) return;
    // at() throws when the key is missing, which _load_existing handles like any other unreadable
    // row.
    const Json& config = row->at("config");
    if (!config.is_object()) throw std::runtime_error("the stored config is not a map");
    if (section == kContent) {
        // A panel without an entry gets an empty map. A config holding just "table", for example,
        // sets the table panel from it and passes {} to the patient and pathologist panels.
        const auto entry = [&](const char* key) { return config.contains(key) ? config.at(key) : Json::object(); };
        table_controls->set_config(entry("table"));
        patient_controls->set_config(entry("patient"));
        pathologist_controls->set_config(entry("pathologist"));
        return;
    }
    // Read for the two bands only, as the content row has returned above. A type that is not a
    // string is passed on as a null QString, leaving the choice to the panel.
    const Json& type = row->at("type");
    SectionPanel* panel = section == kHeader ? header_section : footer_section;
    panel->set_type_and_config(type.is_string() ? QString::fromStdString(type.get<std::string>()) : QString(), config);
}

void HeaderFooterSettingsWidget::_warn_unreadable(const QStringList& sections)
{
    QStringList names;
    // Two failed sections read as "The saved header, footer settings could not be read".
    for (const QString& section : sections) names << section_name(section);
    show_warning(this, QStringLiteral("Settings Not Loaded"),
                 QStringLiteral("The saved %1 settings could not be read and are shown at their defaults. "
                                "They stay stored as they are unless you change them and save.")
                     .arg(names.join(QStringLiteral(", "))));
}

// Reading the panels and storing the rows share one try block, so an error in either ends in the
// error box and settings_saved is not emitted.
void HeaderFooterSettingsWidget::_save()
{
    try {
        const Json header = header_section->get_config();
        const Json footer = footer_section->get_config();
        const Json body = _body_config();
        QList<HeaderFooterSection> sections;
        if (!_unreadable.contains(kHeader)) sections.append({kHeader, header_section->get_type(), header});
        if (!_unreadable.contains(kFooter)) sections.append({kFooter, footer_section->get_type(), footer});
        // The content row has no type to choose, so a fixed one is written; _apply_row does not
        // read it back.
        if (!_unreadable.contains(kContent)) sections.append({kContent, QStringLiteral("text"), body});
        // One call with the whole list, so that the rows are written together.
        service.store(sections);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save: ") + error_text(error));
        return;
    }
    show_info(this, QStringLiteral("Success"), QStringLiteral("Header & Footer settings saved successfully!"));
    emit settings_saved();
}

// Changes the panels and the preview but stores nothing; the old rows stay until the user saves.
// _loading is false here, so any change a panel signals during its reset counts as an edit of its
// section.
void HeaderFooterSettingsWidget::_reset()
{
    if (!show_question(this, QStringLiteral("Reset"), QStringLiteral("Reset all header/footer settings to defaults?")))
        return;
    header_section->reset();
    footer_section->reset();
    table_controls->reset();
    patient_controls->reset();
    pathologist_controls->reset();
    // Shows the defaults at once; change signals from the resets may also start the timer, which
    // then redraws the same state.
    _refresh_preview();
}
