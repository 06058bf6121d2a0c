#include "pages/report_templates/image_settings_dialog.h"

#include "operations/report_templates/template_styling.h"
#include "ui/file_chooser.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNoFile = QStringLiteral("No file selected");
const QString kNoPreview = QStringLiteral("No preview");
constexpr int kGridColumns = 5;

// The map at `key` of `parent`, or an empty one.
Json group_of(const Json& parent, const char* key)
{
    const auto found = parent.find(key);
    return found != parent.end() && found->is_object() ? *found : Json::object();
}

int size_of(const Json& band, const char* key, int fallback)
{
    const auto found = band.find(key);
    if (found == band.end() || !found->is_number()) return fallback;
    return found->is_number_integer() ? static_cast<int>(std::clamp<qint64>(found->get<qint64>(), -1000000, 1000000))
                                      : static_cast<int>(std::clamp(found->get<double>(), -1e6, 1e6));
}

bool flag_of(const Json& group, const QString& key, bool fallback)
{
    const auto found = group.find(key.toStdString());
    if (found == group.end() || found->is_null()) return fallback;
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return found->get<double>() != 0.0;
    return fallback;
}

// The size and weight go into the style sheet too: the dialogs' label rule would override the font.
QLabel* text_label(const QString& text, int point_size, const QString& color, QFont::Weight weight = QFont::Normal,
                   const QString& extra = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Segoe UI"), point_size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2pt; font-weight: %3; %4")
                             .arg(color)
                             .arg(point_size)
                             .arg(static_cast<int>(weight))
                             .arg(extra));
    return label;
}

QSpinBox* compact_spin(int value, int min_v, int max_v)
{
    auto* box = new QSpinBox;
    box->setRange(min_v, max_v);
    box->setValue(value);
    box->setFixedSize(70, 30);
    box->setStyleSheet(QStringLiteral("QSpinBox { background: %1; border: 1px solid %2; border-radius: 4px; "
                                      "padding: 0 4px; color: %3; font-size: 12px; }"
                                      "QSpinBox:focus { border: 1px solid %4; }")
                           .arg(current_theme.input_bg, current_theme.input_border, current_theme.text_primary,
                                current_theme.primary));
    return box;
}

QLabel* preview_label()
{
    auto* label = new QLabel(kNoPreview);
    label->setFixedSize(140, 50);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px; color: %3; "
                                        "font-size: 10px;")
                             .arg(current_theme.bg_main, current_theme.border, current_theme.text_secondary));
    return label;
}

QString checkbox_style()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QCheckBox { color: %1; font-size: 12px; spacing: 5px; background: transparent; }"
               "QCheckBox::indicator { width: 16px; height: 16px; border-radius: 3px; "
               "border: 1.5px solid %2; background: %3; }"
               "QCheckBox::indicator:checked { background: %4; border-color: %4; image: none; }"
               "QCheckBox::indicator:hover { border-color: %4; }")
        .arg(t.text_primary, t.border, t.input_bg, t.primary);
}

// The label's path, or empty for "No file selected".
QString path_of(const QLabel* label) { return label->text() == kNoFile ? QString() : label->text().trimmed(); }

QList<QPair<QString, bool>> checked_states(const QList<QPair<QString, QCheckBox*>>& boxes)
{
    QList<QPair<QString, bool>> states;
    for (const auto& [key, box] : boxes) states.append({key, box->isChecked()});
    return states;
}

}  // namespace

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

const QList<FieldDef> ImageSettingsDialog::PATHOLOGIST_FIELDS = {
    {QStringLiteral("show_name"), QStringLiteral("Name"), true},
    {QStringLiteral("show_designation"), QStringLiteral("Designation"), true},
    {QStringLiteral("show_education"), QStringLiteral("Education"), true},
    {QStringLiteral("show_signature"), QStringLiteral("Signature Image"), true},
};

ImageSettingsDialog::ImageSettingsDialog(const Record& tmpl, QWidget* parent) : QDialog(parent)
{
    const Theme& t = current_theme;
    setWindowTitle(QStringLiteral("Image Settings — ")
                   + (tmpl.contains(QStringLiteral("name")) ? tmpl.value(QStringLiteral("name")).toString()
                                                            : QStringLiteral("Template")));
    setMinimumWidth(820);
    setMaximumHeight(750);
    setStyleSheet(QStringLiteral("QDialog { background-color: %1; border-radius: 12px; }"
                                 "QLabel { background: transparent; border: none; }")
                      .arg(t.bg_surface));

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(28, 24, 28, 24);
    main->setSpacing(16);
    main->addWidget(text_label(QStringLiteral("Image & Dimension Settings"), 15, t.text_primary, QFont::Bold));
    QLabel* subtitle = text_label(QStringLiteral("Configure header and footer images and their display dimensions."),
                                  11, t.text_secondary);
    subtitle->setWordWrap(true);
    main->addWidget(subtitle);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(t.border));
    line->setMaximumHeight(1);
    main->addWidget(line);

    const Json styling = readable_styling(tmpl.value(QStringLiteral("styling")));
    const Json images = group_of(styling, "images");
    const Json header = group_of(images, "header");
    const Json footer = group_of(images, "footer");

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(24);

    const auto first_path = [&](const char* column, const Json& band) {
        const QString stored = tmpl.value(QLatin1String(column)).toString();
        if (!stored.isEmpty()) return stored;
        const auto path = band.find("path");
        const QString styled =
            path != band.end() && path->is_string() ? QString::fromStdString(path->get<std::string>()) : QString();
        return styled.isEmpty() ? kNoFile : styled;
    };
    header_height_sp = compact_spin(size_of(header, "height", 100), 20, 600);
    header_width_sp = compact_spin(size_of(header, "width", 794), 100, 1200);
    header_preview = preview_label();
    content_layout->addLayout(_section_row(QStringLiteral("Header Image"), first_path("header_img_path", header),
                                           header_height_sp, header_width_sp, header_preview, header_path_input));
    footer_height_sp = compact_spin(size_of(footer, "height", 80), 20, 600);
    footer_width_sp = compact_spin(size_of(footer, "width", 794), 100, 1200);
    footer_preview = preview_label();
    content_layout->addLayout(_section_row(QStringLiteral("Footer Image"), first_path("footer_img_path", footer),
                                           footer_height_sp, footer_width_sp, footer_preview, footer_path_input));
    _update_preview(header_preview, path_of(header_path_input));
    _update_preview(footer_preview, path_of(footer_path_input));

    content_layout->addWidget(
        text_label(QStringLiteral("Patient Field Visibility"), 12, t.text_primary, QFont::DemiBold));
    QLabel* hint = text_label(
        QStringLiteral("Select which patient fields appear in the report. This overrides the designer defaults."), 10,
        t.text_secondary);
    hint->setWordWrap(true);
    content_layout->addWidget(hint);
    content_layout->addLayout(_field_grid(PATIENT_FIELDS, group_of(styling, "patient"), _patient_checkboxes));
    content_layout->addWidget(text_label(QStringLiteral("Pathologist Field Visibility"), 12, t.text_primary,
                                         QFont::DemiBold, QStringLiteral("margin-top: 10px;")));
    content_layout->addLayout(
        _field_grid(PATHOLOGIST_FIELDS, group_of(styling, "pathologist"), _pathologist_checkboxes));
    content_layout->addStretch();
    scroll->setWidget(content);
    main->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* cancel = new SecondaryButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 36);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new PrimaryButton(QStringLiteral("Save Settings"));
    save->setFixedSize(150, 36);
    connect(save, &QPushButton::clicked, this, &ImageSettingsDialog::_on_save);
    buttons->addWidget(save);
    main->addLayout(buttons);

    // The height follows the content up to the maximum; the scroll area takes what is left over.
    const int chrome = main->sizeHint().height() - scroll->sizeHint().height();
    resize(minimumWidth(), std::min(maximumHeight(), chrome + content->sizeHint().height() + 2));
}

QVBoxLayout* ImageSettingsDialog::_section_row(const QString& title, const QString& path, QSpinBox* sp_h,
                                               QSpinBox* sp_w, QLabel* preview, QLabel*& path_label)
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
    path_label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(current_theme.text_secondary));
    path_label->setMinimumWidth(100);
    path_label->setWordWrap(true);
    row->addWidget(path_label, 1);
    row->addWidget(new QLabel(QStringLiteral("H:")));
    row->addWidget(sp_h);
    row->addWidget(new QLabel(QStringLiteral("W:")));
    row->addWidget(sp_w);
    row->addSpacing(10);
    row->addWidget(preview);
    section->addLayout(row);
    QLabel* target = path_label;
    connect(browse, &QPushButton::clicked, this, [this, target] { _pick_file(target); });
    return section;
}

QGridLayout* ImageSettingsDialog::_field_grid(const QList<FieldDef>& defs, const Json& group,
                                              QList<QPair<QString, QCheckBox*>>& boxes)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(4, 4, 4, 4);
    const QString style = checkbox_style();
    for (int i = 0; i < defs.size(); ++i) {
        const FieldDef& def = defs.at(i);
        auto* box = new QCheckBox(def.label);
        box->setChecked(flag_of(group, def.key, def.shown));
        box->setStyleSheet(style);
        grid->addWidget(box, i / kGridColumns, i % kGridColumns);
        boxes.append({def.key, box});
    }
    return grid;
}

void ImageSettingsDialog::_update_preview(QLabel* label, const QString& path)
{
    if (template_components::show_template_picture(*label, path, label->size() - QSize(4, 4))) return;
    label->setPixmap(QPixmap());
    label->setText(kNoPreview);
}

void ImageSettingsDialog::_pick_file(QLabel* target_lbl)
{
    const QString path = file_chooser().open_file(this, QStringLiteral("Select Image"),
                                                  QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp)"));
    if (path.isEmpty()) return;
    target_lbl->setText(path);
    _update_preview(target_lbl == header_path_input ? header_preview : footer_preview, path);
}

void ImageSettingsDialog::_on_save()
{
    _result = ImageSettingsResult{
        .header_img_path = path_of(header_path_input),
        .header_height = header_height_sp->value(),
        .header_width = header_width_sp->value(),
        .footer_img_path = path_of(footer_path_input),
        .footer_height = footer_height_sp->value(),
        .footer_width = footer_width_sp->value(),
        .patient_fields = checked_states(_patient_checkboxes),
        .pathologist_fields = checked_states(_pathologist_checkboxes),
    };
    accept();
}
