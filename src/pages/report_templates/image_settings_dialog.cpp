/*
 * Edits the pictures, band sizes and field visibility of one template in a form. The constructor
 * reads the stored styling group by group, with a default for each value that is absent or of the
 * wrong type, and fills the spin boxes and check boxes from it. _field_grid records each check box
 * beside its styling key, and _on_save reads those lists and the inputs back into one result.
 * Until then the result stays empty, which is how a caller tells a cancelled dialog from a saved
 * one.
 */
#include "pages/report_templates/image_settings_dialog.h"

#include "operations/report_templates/template_styling.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGridColumns = 5;

// The map at `key` of `parent`, or an empty one.
Json group_of(const Json& parent, const char* key)
{
    // A value of another type, such as a string or null, counts as absent. Callers can therefore
    // look up a group inside a group, as with images and then header, without checking each level.
    const auto found = parent.find(key);
    return found != parent.end() && found->is_object() ? *found : Json::object();
}

// Reads a size that may be stored as an integer, a fraction or not as a number at all; the last
// gives the fallback. Fractions lose their decimals, so 99.9 becomes 99.
int size_of(const Json& band, const char* key, int fallback)
{
    const auto found = band.find(key);
    if (found == band.end() || !found->is_number()) return fallback;
    // Clamped before the cast, since a value beyond the range of int would not survive it. A
    // stored 5000000000 becomes 1000000 here, and a height spin box then limits it to 600.
    return found->is_number_integer() ? static_cast<int>(std::clamp<qint64>(found->get<qint64>(), -1000000, 1000000))
                                      : static_cast<int>(std::clamp(found->get<double>(), -1e6, 1e6));
}

// Accepts flags stored as numbers too: 0 is false and 1 is true. Null, text and other types give
// the fallback, so a damaged flag behaves like one never stored.
bool flag_of(const Json& group, const QString& key, bool fallback)
{
    const auto found = group.find(key.toStdString());
    if (found == group.end() || found->is_null()) return fallback;
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return found->get<double>() != 0.0;
    return fallback;
}

QSpinBox* compact_spin(int value, int min_v, int max_v)
{
    QSpinBox* box = TemplateImageSettingsDialog::compact_spin_box(70);
    // The range has to come first: a new spin box stops at 99, so a width of 794 set before it
    // would be cut to 99.
    box->setRange(min_v, max_v);
    box->setValue(value);
    return box;
}

// Keeps the order in which the boxes were added, which is the order of the field definitions.
QList<QPair<QString, bool>> checked_states(const QList<QPair<QString, QCheckBox*>>& boxes)
{
    QList<QPair<QString, bool>> states;
    for (const auto& [key, box] : boxes) states.append({key, box->isChecked()});
    return states;
}

}  // namespace

// The keys are looked up in the styling's "patient" group, and the last value applies only where
// that group has no usable flag. The order here is the order on screen, row by row.
const QList<FieldDef> ImageSettingsDialog::PATIENT_FIELDS = {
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

// show_name occurs in the patient list as well; the two do not clash because each list is read
// from its own styling group and saved in its own result list.
const QList<FieldDef> ImageSettingsDialog::PATHOLOGIST_FIELDS = {
    {QStringLiteral("show_name"), QStringLiteral("Name"), true},
    {QStringLiteral("show_designation"), QStringLiteral("Designation"), true},
    {QStringLiteral("show_education"), QStringLiteral("Education"), true},
    {QStringLiteral("show_signature"), QStringLiteral("Signature Image"), true},
};

ImageSettingsDialog::ImageSettingsDialog(const TemplateDesign& tmpl, QWidget* parent)
    : TemplateImageSettingsDialog(tmpl, 820, 750, parent)
{
    const Theme& t = current_theme;
    const Json styling = readable_styling(tmpl.styling);
    const Json images = group_of(styling, "images");
    const Json header = group_of(images, "header");
    const Json footer = group_of(images, "footer");

    // The default of 100 is for a missing height. A stored one outside the range moves to the
    // nearest bound, so 10 is shown, and later saved, as 20.
    header_height_sp = compact_spin(size_of(header, "height", 100), 20, 600);
    header_width_sp = compact_spin(size_of(header, "width", 794), 100, 1200);
    add_picture_section(QStringLiteral("Header Image"), stored_picture(tmpl.header_img_path, header, "path"),
                        header_height_sp, header_width_sp, header_path_input, header_preview);
    footer_height_sp = compact_spin(size_of(footer, "height", 80), 20, 600);
    footer_width_sp = compact_spin(size_of(footer, "width", 794), 100, 1200);
    add_picture_section(QStringLiteral("Footer Image"), stored_picture(tmpl.footer_img_path, footer, "path"),
                        footer_height_sp, footer_width_sp, footer_path_input, footer_preview);

    sections->addWidget(text_label(QStringLiteral("Patient Field Visibility"), 12, t.text_primary, QFont::DemiBold));
    QLabel* hint = text_label(
        QStringLiteral("Select which patient fields appear in the report. This overrides the designer defaults."), 10,
        t.text_secondary);
    hint->setWordWrap(true);
    sections->addWidget(hint);
    sections->addLayout(_field_grid(PATIENT_FIELDS, group_of(styling, "patient"), _patient_checkboxes));
    sections->addWidget(text_label(QStringLiteral("Pathologist Field Visibility"), 12, t.text_primary, QFont::DemiBold,
                                   QStringLiteral("margin-top: 10px;")));
    sections->addLayout(_field_grid(PATHOLOGIST_FIELDS, group_of(styling, "pathologist"), _pathologist_checkboxes));
    // Closes the form, so it comes after the last section; the height is fitted after that, when
    // all the content is in place.
    finish(QStringLiteral("Save Settings"));
    fit_height_to_content();
}

// Appends to `boxes` without clearing it, so each list must be filled by one call only; a second
// would save every key twice. The grid is returned without a parent, and the caller's addLayout
// takes it over.
QGridLayout* ImageSettingsDialog::_field_grid(const QList<FieldDef>& defs, const Json& group,
                                              QList<QPair<QString, QCheckBox*>>& boxes)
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
        // Fills row by row: the field at index 7 goes to row 7 / 5 = 1, column 7 % 5 = 2. The
        // fifteen patient fields make three full rows.
        grid->addWidget(box, i / kGridColumns, i % kGridColumns);
        boxes.append({def.key, box});
    }
    return grid;
}

void ImageSettingsDialog::_on_save()
{
    // This dialog offers no signature picture, so the path stays empty and the two sizes are the
    // defaults of a fresh ImageSettingsResult, not values read from the template.
    _result = ImageSettingsResult{
        .header_img_path = path_of(header_path_input),
        .header_height = header_height_sp->value(),
        .header_width = header_width_sp->value(),
        .footer_img_path = path_of(footer_path_input),
        .footer_height = footer_height_sp->value(),
        .footer_width = footer_width_sp->value(),
        .sig_path = {},
        .sig_height = ImageSettingsResult().sig_height,
        .sig_width = ImageSettingsResult().sig_width,
        .patient_fields = checked_states(_patient_checkboxes),
        .pathologist_fields = checked_states(_pathologist_checkboxes),
    };
    // Comes after the result is stored, so a caller that sees the dialog accepted finds data in
    // get_data().
    accept();
}
