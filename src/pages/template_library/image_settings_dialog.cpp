/*
 * Builds the dialog that edits a template's pictures, their display sizes and, for a report, which
 * fields it shows. The constructor lays out the heading and an empty section column, fills it
 * according to the template kind, then adds the scroll area and buttons. The local helpers read
 * the stored styling tolerantly, so a missing or badly typed value gives a usable start instead of
 * an error. While the dialog is open the widgets themselves hold the edits, and the path labels
 * double as storage for the chosen files. Saving copies everything into one result and accepts;
 * the template passed in stays unchanged.
 */
#include "pages/template_library/image_settings_dialog.h"

#include "data/json_text.h"
#include "operations/report_templates/template_styling.h"
#include "render/invoice/invoice_settings.h"
#include "ui/picture_choice.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Both the text shown and the marker for "no picture": stored_picture writes it and path_of turns
// it back into an empty path, so both must use this constant.
const QString kNoFile = QStringLiteral("No file selected");
const QString kNoPreview = QStringLiteral("No preview");
const QString kAuto = QStringLiteral("auto");
constexpr int kGridColumns = 5;

// One show flag of a report template: its styling key, its check box text and whether a template
// that does not store it shows the field.
struct FieldDef {
    QString key;
    QString label;
    bool shown;
};

// The order here is the order of the check boxes and of the pairs in the saved result.
const QList<FieldDef> kPatientFields = {
    {QStringLiteral("show_name"), QStringLiteral("Patient Name"), true},
    {QStringLiteral("show_age"), QStringLiteral("Age"), true},
    {QStringLiteral("show_gender"), QStringLiteral("Gender"), true},
    {QStringLiteral("show_doctor"), QStringLiteral("Doctor"), true},
    {QStringLiteral("show_date"), QStringLiteral("Report Date"), true},
    {QStringLiteral("show_sample_id"), QStringLiteral("Sample ID"), true},
    {QStringLiteral("show_phone"), QStringLiteral("Phone"), false},
    {QStringLiteral("show_email"), QStringLiteral("Email"), false},
    {QStringLiteral("show_dob"), QStringLiteral("Date of Birth"), false},
    {QStringLiteral("show_clinic"), QStringLiteral("Hospital"), false},
    {QStringLiteral("show_lab"), QStringLiteral("Lab"), false},
    {QStringLiteral("show_test_name"), QStringLiteral("Test Name"), false},
    {QStringLiteral("show_collection_date"), QStringLiteral("Collection Date"), false},
    {QStringLiteral("show_collected_by"), QStringLiteral("Collected By"), false},
    {QStringLiteral("show_center_name"), QStringLiteral("Center"), false},
};

// Some keys, such as show_name, also occur in the patient list, so the two sets are read from
// separate groups and kept in separate check box lists.
const QList<FieldDef> kPathologistFields = {
    {QStringLiteral("show_name"), QStringLiteral("Name"), true},
    {QStringLiteral("show_designation"), QStringLiteral("Designation"), true},
    {QStringLiteral("show_education"), QStringLiteral("Education"), true},
    {QStringLiteral("show_signature"), QStringLiteral("Signature Image"), true},
};

// The size and weight go into the style sheet too: the dialog's label rule would override the
// font.
QLabel* text_label(const QString& text, int point_size, const QString& color, QFont::Weight weight = QFont::Normal,
                   const QString& extra = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Segoe UI"), point_size, weight));
    // The weight goes in as its number, for example 700 for bold. `extra` comes last, so a
    // declaration in it adds to the ones before or overrides them.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt; font-weight: %3; %4")
                             .arg(color)
                             .arg(point_size)
                             .arg(static_cast<int>(weight))
                             .arg(extra));
    return label;
}

QLabel* preview_label()
{
    auto* label = new QLabel(kNoPreview);
    label->setFixedSize(140, 50);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("TemplateImagePreview"));
    return label;
}

// A spin box in the dialog's look, `width` wide; the kind sets its range and value.
QSpinBox* compact_spin_box(int width)
{
    auto* box = new QSpinBox;
    box->setFixedSize(width, 30);
    box->setObjectName(QStringLiteral("TemplateImageSpin"));
    return box;
}

// The picture the template's own column holds (`stored`), else the text at `key` of `styled`,
// else kNoFile.
QString stored_picture(const QString& stored, const Json& styled, const char* key)
{
    if (!stored.isEmpty()) return stored;
    const auto found = styled.find(key);
    const QString path =
        found != styled.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    return path.isEmpty() ? kNoFile : path;
}

// The label's path, or empty for "No file selected".
QString path_of(const QLabel* label) { return label->text() == kNoFile ? QString() : label->text().trimmed(); }

// The map at `key` of `parent`, or an empty one.
Json group_of(const Json& parent, const char* key)
{
    // Returns a copy. An absent level acts like an empty one, so lookups can be chained without
    // checks and end at the caller's fallback.
    const auto found = parent.find(key);
    return found != parent.end() && found->is_object() ? *found : Json::object();
}

// A report template's size: a stored number, else `fallback`.
int report_size(const Json& band, const char* key, int fallback)
{
    const auto found = band.find(key);
    if (found == band.end() || !found->is_number()) return fallback;
    // Clamped before the cast, since converting a double outside the int range is undefined. A
    // stored 5000000000 becomes 1000000 here and the spin box's own range then cuts it to its
    // maximum; 120.7 becomes 120.
    return found->is_number_integer() ? static_cast<int>(std::clamp<qint64>(found->get<qint64>(), -1000000, 1000000))
                                      : static_cast<int>(std::clamp(found->get<double>(), -1e6, 1e6));
}

QSpinBox* report_spin(int value, int min_v, int max_v)
{
    QSpinBox* box = compact_spin_box(70);
    // The range must come first: setValue clamps to the current range, and with Qt's default of 0
    // to 99 a width of 794 would become 99.
    box->setRange(min_v, max_v);
    box->setValue(value);
    return box;
}

// A number counts as true unless it is 0. A missing key, null, text, list or map gives the
// fallback, so even the text "false" does not switch a field off.
bool flag_of(const Json& group, const QString& key, bool fallback)
{
    const auto found = group.find(key.toStdString());
    if (found == group.end() || found->is_null()) return fallback;
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return found->get<double>() != 0.0;
    return fallback;
}

QList<QPair<QString, bool>> checked_states(const QList<QPair<QString, QCheckBox*>>& boxes)
{
    QList<QPair<QString, bool>> states;
    for (const auto& [key, box] : boxes) states.append({key, box->isChecked()});
    return states;
}

// Builds the check boxes and appends each with its key to `boxes`, which _on_save reads later. The
// list does not own them: they get their parent when the returned grid is added to the dialog's
// sections.
QGridLayout* field_grid(const QList<FieldDef>& defs, const Json& group, QList<QPair<QString, QCheckBox*>>& boxes)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < defs.size(); ++i) {
        const FieldDef& def = defs.at(i);
        auto* box = new QCheckBox(def.label);
        box->setChecked(flag_of(group, def.key, def.shown));
        box->setObjectName(QStringLiteral("TemplateFieldBox"));
        // Fills row by row: entry 7 goes to row 1, column 2, and the 15 patient fields make three
        // full rows.
        grid->addWidget(box, i / kGridColumns, i % kGridColumns);
        boxes.append({def.key, box});
    }
    return grid;
}

// One size of an invoice template: its styling key, range and unit, and whether 0 means the
// painter's own size ("auto").
struct InvoiceSize {
    const char* key;
    int min_v;
    int max_v;
    const char* suffix;
    bool zero_is_auto;
};

// The stored number, or nothing for a missing key. A null, empty text or text that is no number
// counts as 0, as the painter reads it.
std::optional<double> stored_number(const Json& styling, const char* key)
{
    const auto found = styling.find(key);
    if (found == styling.end()) return std::nullopt;
    if (found->is_number()) return found->get<double>();
    if (found->is_string()) {
        bool ok = false;
        // " 120 " gives 120, while "120px" does not parse as a whole and gives 0.
        const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    }
    return 0.0;
}

// The value a spin box starts at: the stored whole number clamped into the range; for an "auto"
// size a stored 0 stays 0 (shown as "auto"); a missing key shows the painter's default.
int invoice_starting_value(const Json& styling, const InvoiceSize& field)
{
    const std::optional<double> stored = stored_number(styling, field.key);
    // Text can also parse to infinity or NaN; these take the painter's default, so they never
    // reach the cast below.
    const double value = stored && std::isfinite(*stored)
                             ? std::trunc(*stored)
                             : default_invoice_settings().value(QString::fromLatin1(field.key)).toDouble();
    // Tested after truncation, so a stored 0.5 also means "auto". Any other value is clamped: with
    // a range of 20 to 600, 12.9 becomes 12 and then 20. A size without "auto" clamps a stored 0
    // to its minimum too.
    if (field.zero_is_auto && value == 0.0) return 0;
    return static_cast<int>(std::clamp(value, double(field.min_v), double(field.max_v)));
}

// An "auto" size steps from "auto" to the range minimum and back, never into the gap between.
QSpinBox* invoice_spin(const Json& styling, const InvoiceSize& field)
{
    QSpinBox* box = compact_spin_box(76);
    // Qt shows the special text at the box's minimum, so the range of an "auto" size has to start
    // at 0; starting at min_v would show the smallest real size as "auto".
    box->setRange(field.zero_is_auto ? 0 : field.min_v, field.max_v);
    if (field.zero_is_auto) box->setSpecialValueText(kAuto);
    box->setSuffix(QStringLiteral(" ") + QLatin1String(field.suffix));
    // Set before the handler is connected, so the handler does not run for the starting value and
    // `last` begins with it.
    box->setValue(invoice_starting_value(styling, field));
    if (field.zero_is_auto) {
        const int min_v = field.min_v;
        QObject::connect(box, &QSpinBox::valueChanged, box, [box, min_v, last = box->value()](int value) mutable {
            // With a minimum of 20, stepping up from 0 gives 1, and as `last` is 0 the box jumps
            // to 20. Stepping down from 20 gives 19, and as `last` is 20 it drops to 0. The inner
            // setValue emits valueChanged again, but 0 and 20 both lie outside the gap, so the
            // nesting ends there.
            if (value > 0 && value < min_v) box->setValue(last == 0 ? min_v : 0);
            last = box->value();
        });
    }
    return box;
}

}  // namespace

ImageSettingsDialog::ImageSettingsDialog(TemplateKind kind, const TemplateDesign& tmpl, QWidget* parent)
    : QDialog(parent), _kind(kind)
{
    const Theme& t = current_theme;
    const bool report = kind == TemplateKind::report;
    setWindowTitle(QStringLiteral("Image Settings — ") + tmpl.name.value_or(QStringLiteral("Template")));
    setMinimumWidth(report ? 820 : 800);
    setMaximumHeight(report ? 750 : 650);
    setObjectName(QStringLiteral("TemplateImageSettings"));

    _main = new QVBoxLayout(this);
    _main->setContentsMargins(28, 24, 28, 24);
    _main->setSpacing(16);
    _main->addWidget(text_label(QStringLiteral("Image & Dimension Settings"), 15, t.text_primary, QFont::Bold));
    QLabel* subtitle = text_label(QStringLiteral("Configure header and footer images and their display dimensions."),
                                  11, t.text_secondary);
    subtitle->setWordWrap(true);
    _main->addWidget(subtitle);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("TemplateRule"));
    line->setMaximumHeight(1);
    _main->addWidget(line);

    // The scroll area, its content and the section column must exist before the sections are
    // added. The content has no parent until finish puts it into the scroll area.
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setObjectName(QStringLiteral("TemplateImageScroll"));
    _content = new QWidget;
    _sections = new QVBoxLayout(_content);
    _sections->setContentsMargins(0, 0, 0, 0);
    _sections->setSpacing(24);

    if (report) {
        add_report_sections(tmpl);
        finish(QStringLiteral("Save Settings"));
        // Comes after finish, because the measurement needs the button row and all the sections in
        // place. Only the report dialog is sized this way.
        fit_height_to_content();
    } else {
        add_invoice_sections(tmpl);
        finish(QStringLiteral("💾  Save Settings"));
    }
}

// Reads a report's nested styling: sizes and paths under "images", then "header" or "footer", and
// the show flags under "patient" and "pathologist". Any missing level leads to the defaults given
// here.
void ImageSettingsDialog::add_report_sections(const TemplateDesign& tmpl)
{
    const Theme& t = current_theme;
    const Json styling = readable_styling(tmpl.styling);
    const Json images = group_of(styling, "images");
    const Json header = group_of(images, "header");
    const Json footer = group_of(images, "footer");

    header_height_sp = report_spin(report_size(header, "height", 100), 20, 600);
    header_width_sp = report_spin(report_size(header, "width", 794), 100, 1200);
    add_picture_section(QStringLiteral("Header Image"), stored_picture(tmpl.header_img_path, header, "path"),
                        header_height_sp, header_width_sp, header_path_input, header_preview);
    footer_height_sp = report_spin(report_size(footer, "height", 80), 20, 600);
    footer_width_sp = report_spin(report_size(footer, "width", 794), 100, 1200);
    add_picture_section(QStringLiteral("Footer Image"), stored_picture(tmpl.footer_img_path, footer, "path"),
                        footer_height_sp, footer_width_sp, footer_path_input, footer_preview);

    _sections->addWidget(text_label(QStringLiteral("Patient Field Visibility"), 12, t.text_primary, QFont::DemiBold));
    QLabel* hint = text_label(
        QStringLiteral("Select which patient fields appear in the report. This overrides the designer defaults."), 10,
        t.text_secondary);
    hint->setWordWrap(true);
    _sections->addWidget(hint);
    _sections->addLayout(field_grid(kPatientFields, group_of(styling, "patient"), _patient_checkboxes));
    _sections->addWidget(text_label(QStringLiteral("Pathologist Field Visibility"), 12, t.text_primary, QFont::DemiBold,
                                    QStringLiteral("margin-top: 10px;")));
    _sections->addLayout(field_grid(kPathologistFields, group_of(styling, "pathologist"), _pathologist_checkboxes));
}

// Reads an invoice's flat styling, where each size and path has its own top-level key. It adds no
// field check boxes, so both check box lists stay empty, and it alone creates the signature
// widgets.
void ImageSettingsDialog::add_invoice_sections(const TemplateDesign& tmpl)
{
    const Json styling = readable_styling(tmpl.styling);

    header_height_sp = invoice_spin(styling, {"header_img_height", 20, 600, "px", true});
    // An invoice picture's width is a percentage from 10 to 100, unlike its height in pixels.
    header_width_sp = invoice_spin(styling, {"header_img_width", 10, 100, "%", true});
    add_picture_section(QStringLiteral("Header Image"),
                        stored_picture(tmpl.header_img_path, styling, "header_img_path"), header_height_sp,
                        header_width_sp, header_path_input, header_preview);
    footer_height_sp = invoice_spin(styling, {"footer_img_height", 20, 600, "px", true});
    footer_width_sp = invoice_spin(styling, {"footer_img_width", 10, 100, "%", true});
    add_picture_section(QStringLiteral("Footer Image"),
                        stored_picture(tmpl.footer_img_path, styling, "footer_img_path"), footer_height_sp,
                        footer_width_sp, footer_path_input, footer_preview);
    // The signature sizes have no "auto": a stored 0 starts at the minimum, 20 for the height and
    // 40 for the width.
    sig_height_sp = invoice_spin(styling, {"sig_height", 20, 300, "px", false});
    sig_width_sp = invoice_spin(styling, {"sig_width", 40, 600, "px", false});
    add_picture_section(QStringLiteral("Signature Image"), stored_picture(tmpl.sig_path, styling, "sig_path"),
                        sig_height_sp, sig_width_sp, sig_path_input, sig_preview);
}

// Adds one row with a Browse button, the path, both sizes and a preview. `path_label` and
// `preview` are outputs: they are references to the caller's pointers and are set here, so the
// members are usable only after this call.
void ImageSettingsDialog::add_picture_section(const QString& title, const QString& path, QSpinBox* sp_h, QSpinBox* sp_w,
                                              QLabel*& path_label, QLabel*& preview)
{
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addWidget(
        text_label(title, 12, current_theme.text_primary, QFont::DemiBold, QStringLiteral("margin-top: 4px;")));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* browse = new PrimaryButton(QStringLiteral("Browse"));
    // The shared button's padding leaves "Browse" no room in 80 px.
    browse->setStyleSheet(browse->styleSheet() + QStringLiteral("QPushButton { padding: 8px 10px; }"));
    browse->setFixedSize(80, 36);
    row->addWidget(browse);
    path_label = new QLabel(path);
    path_label->setTextFormat(Qt::PlainText);
    path_label->setObjectName(QStringLiteral("TemplateImagePath"));
    path_label->setMinimumWidth(100);
    path_label->setWordWrap(true);
    row->addWidget(path_label, 1);
    row->addWidget(new QLabel(QStringLiteral("H:")));
    row->addWidget(sp_h);
    row->addWidget(new QLabel(QStringLiteral("W:")));
    row->addWidget(sp_w);
    row->addSpacing(10);
    preview = preview_label();
    row->addWidget(preview);
    section->addLayout(row);
    _sections->addLayout(section);
    // Lets _pick_file find the preview that belongs to a label. The first preview is drawn right
    // away; the label's fixed size is already in force although the dialog is not yet shown.
    _previews.insert(path_label, preview);
    _update_preview(preview, path_of(path_label));
    QLabel* target = path_label;
    // Each button's slot keeps its own label pointer, so one _pick_file serves all the sections.
    connect(browse, &QPushButton::clicked, this, [this, target] { _pick_file(target); });
}

// Closes the layout and must run once, after the last section: the stretch has to be the final
// item to keep the sections at the top. The buttons go below the scroll area and so stay visible
// while the content scrolls.
void ImageSettingsDialog::finish(const QString& save_text)
{
    _sections->addStretch();
    _scroll->setWidget(_content);
    _main->addWidget(_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* cancel = new SecondaryButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 36);
    // Cancel closes the dialog without touching _result.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new PrimaryButton(save_text);
    // At least 150 wide, and wide enough for the text in the shared button's padding.
    save->ensurePolished();
    save->setFixedSize(std::max(150, save->sizeHint().width()), 36);
    connect(save, &QPushButton::clicked, this, &ImageSettingsDialog::_on_save);
    buttons->addWidget(save);
    _main->addLayout(buttons);
}

void ImageSettingsDialog::fit_height_to_content()
{
    // Everything but the scroll area: margins, heading and buttons. The scroll area's own hint is
    // bounded and would not follow long content, so the content's full height is added instead.
    // With 200 around it, content of 500 gives 702, while content of 700 gives 902, is cut to the
    // maximum of 750 and scrolls.
    const int chrome = _main->sizeHint().height() - _scroll->sizeHint().height();
    resize(minimumWidth(), std::min(maximumHeight(), chrome + _content->sizeHint().height() + 2));
}

void ImageSettingsDialog::_update_preview(QLabel* label, const QString& path)
{
    // Leaves 4 px of the 140 by 50 label free, so the picture gets 136 by 46. If no picture could
    // be shown, the text replaces whatever the label held before.
    if (template_components::show_template_picture(*label, path, label->size() - QSize(4, 4))) return;
    label->setPixmap(QPixmap());
    label->setText(kNoPreview);
}

void ImageSettingsDialog::_pick_file(QLabel* target_lbl)
{
    const std::optional<QString> path = choose_picture(this, QStringLiteral("Select Image"),
                                                       QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp)"));
    // Without a choice the label and preview keep their earlier picture. A chosen path lives only
    // in the label until the dialog is saved.
    if (!path) return;
    target_lbl->setText(*path);
    if (QLabel* preview = _previews.value(target_lbl)) _update_preview(preview, *path);
}

// Gathers the widget values into _result before accept, so a caller that sees the dialog accepted
// finds it filled. An "auto" size is handed over as 0.
void ImageSettingsDialog::_on_save()
{
    const bool invoice = _kind == TemplateKind::invoice;
    _result = ImageSettingsResult{
        .header_img_path = path_of(header_path_input),
        .header_height = header_height_sp->value(),
        .header_width = header_width_sp->value(),
        .footer_img_path = path_of(footer_path_input),
        .footer_height = footer_height_sp->value(),
        .footer_width = footer_width_sp->value(),
        .sig_path = invoice ? path_of(sig_path_input) : QString(),
        .sig_height = invoice ? sig_height_sp->value() : ImageSettingsResult().sig_height,
        .sig_width = invoice ? sig_width_sp->value() : ImageSettingsResult().sig_width,
        .patient_fields = checked_states(_patient_checkboxes),
        .pathologist_fields = checked_states(_pathologist_checkboxes),
    };
    accept();
}

QLineEdit* ImageSettingsDialog::_path_input(const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(QStringLiteral("Path to image file..."));
    field->setFixedHeight(40);
    field->setObjectName(QStringLiteral("InvoiceImagePath"));
    return field;
}

// The returned column has no parent yet; the caption and box get theirs once the caller adds it to
// a widget's layout.
QVBoxLayout* ImageSettingsDialog::_spin(const QString& label, int value, int min_v, int max_v)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(text_label(label, 10, current_theme.text_secondary, QFont::Medium));
    auto* box = new QSpinBox;
    box->setRange(min_v, max_v);
    box->setValue(value);
    box->setFixedSize(130, 38);
    box->setObjectName(QStringLiteral("InvoiceImageSpin"));
    column->addWidget(box);
    return column;
}
