#include "pages/invoice_templates/invoice_image_settings_dialog.h"

#include "data/json_text.h"
#include "operations/report_templates/template_styling.h"
#include "render/invoice/invoice_settings.h"
#include "ui/file_chooser.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kNoFile = QStringLiteral("No file selected");
const QString kNoPreview = QStringLiteral("No preview");
const QString kAuto = QStringLiteral("auto");

// One size of the dialog: its styling key, range and unit, and whether 0 means the painter's
// own size ("auto").
struct SizeField {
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
        const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    }
    return 0.0;
}

// The value a spin box starts at: the stored whole number clamped into the range; for an "auto"
// size a stored 0 stays 0 (shown as "auto"); a missing key shows the painter's default.
int starting_value(const Json& styling, const SizeField& field)
{
    const std::optional<double> stored = stored_number(styling, field.key);
    const double value = stored && std::isfinite(*stored)
                             ? std::trunc(*stored)
                             : default_invoice_settings().value(QString::fromLatin1(field.key)).toDouble();
    if (field.zero_is_auto && value == 0.0) return 0;
    return static_cast<int>(std::clamp(value, double(field.min_v), double(field.max_v)));
}

// The size and weight go into the style sheet too: the dialog's label rule would override the font.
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

// An "auto" size steps from "auto" to the range minimum and back, never into the gap between.
QSpinBox* compact_spin(const Json& styling, const SizeField& field)
{
    auto* box = new QSpinBox;
    box->setRange(field.zero_is_auto ? 0 : field.min_v, field.max_v);
    if (field.zero_is_auto) box->setSpecialValueText(kAuto);
    box->setSuffix(QStringLiteral(" ") + QLatin1String(field.suffix));
    box->setValue(starting_value(styling, field));
    if (field.zero_is_auto) {
        const int min_v = field.min_v;
        QObject::connect(box, &QSpinBox::valueChanged, box, [box, min_v, last = box->value()](int value) mutable {
            if (value > 0 && value < min_v) box->setValue(last == 0 ? min_v : 0);
            last = box->value();
        });
    }
    box->setFixedSize(76, 30);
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

// The label's path, or empty for "No file selected".
QString path_of(const QLabel* label) { return label->text() == kNoFile ? QString() : label->text().trimmed(); }

}  // namespace

InvoiceImageSettingsDialog::InvoiceImageSettingsDialog(const Record& tmpl, QWidget* parent) : QDialog(parent)
{
    const Theme& t = current_theme;
    setWindowTitle(QStringLiteral("Image Settings — ")
                   + (tmpl.contains(QStringLiteral("name")) ? tmpl.value(QStringLiteral("name")).toString()
                                                            : QStringLiteral("Template")));
    setMinimumWidth(800);
    setMaximumHeight(650);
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
    const auto first_path = [&](const char* key) {
        const QString column = tmpl.value(QLatin1String(key)).toString();
        if (!column.isEmpty()) return column;
        const auto found = styling.find(key);
        const QString styled = found != styling.end() && found->is_string()
                                   ? QString::fromStdString(found->get<std::string>())
                                   : QString();
        return styled.isEmpty() ? kNoFile : styled;
    };

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(24);

    header_height_sp = compact_spin(styling, {"header_img_height", 20, 600, "px", true});
    header_width_sp = compact_spin(styling, {"header_img_width", 10, 100, "%", true});
    header_preview = preview_label();
    sections->addLayout(_section_row(QStringLiteral("Header Image"), first_path("header_img_path"), header_height_sp,
                                     header_width_sp, header_preview, header_path_input));
    footer_height_sp = compact_spin(styling, {"footer_img_height", 20, 600, "px", true});
    footer_width_sp = compact_spin(styling, {"footer_img_width", 10, 100, "%", true});
    footer_preview = preview_label();
    sections->addLayout(_section_row(QStringLiteral("Footer Image"), first_path("footer_img_path"), footer_height_sp,
                                     footer_width_sp, footer_preview, footer_path_input));
    sig_height_sp = compact_spin(styling, {"sig_height", 20, 300, "px", false});
    sig_width_sp = compact_spin(styling, {"sig_width", 40, 600, "px", false});
    sig_preview = preview_label();
    sections->addLayout(_section_row(QStringLiteral("Signature Image"), first_path("sig_path"), sig_height_sp,
                                     sig_width_sp, sig_preview, sig_path_input));
    sections->addStretch();
    _update_preview(header_preview, path_of(header_path_input));
    _update_preview(footer_preview, path_of(footer_path_input));
    _update_preview(sig_preview, path_of(sig_path_input));
    scroll->setWidget(content);
    main->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* cancel = new SecondaryButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 36);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new PrimaryButton(QStringLiteral("💾  Save Settings"));
    // At least 150 wide, and wide enough for the text in the shared button's padding.
    save->ensurePolished();
    save->setFixedSize(std::max(150, save->sizeHint().width()), 36);
    connect(save, &QPushButton::clicked, this, &InvoiceImageSettingsDialog::_on_save);
    buttons->addWidget(save);
    main->addLayout(buttons);
}

QVBoxLayout* InvoiceImageSettingsDialog::_section_row(const QString& title, const QString& path, QSpinBox* sp_h,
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

void InvoiceImageSettingsDialog::_update_preview(QLabel* label, const QString& path)
{
    if (template_components::show_template_picture(*label, path, label->size() - QSize(4, 4))) return;
    label->setPixmap(QPixmap());
    label->setText(kNoPreview);
}

void InvoiceImageSettingsDialog::_pick_file(QLabel* target_lbl)
{
    const QString path = file_chooser().open_file(this, QStringLiteral("Select Image"),
                                                  QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp)"));
    if (path.isEmpty()) return;
    target_lbl->setText(path);
    QLabel* preview = target_lbl == header_path_input   ? header_preview
                      : target_lbl == footer_path_input ? footer_preview
                                                        : sig_preview;
    _update_preview(preview, path);
}

void InvoiceImageSettingsDialog::_on_save()
{
    _result = InvoiceImageSettings{
        .header_img_path = path_of(header_path_input),
        .header_height = header_height_sp->value(),
        .header_width = header_width_sp->value(),
        .footer_img_path = path_of(footer_path_input),
        .footer_height = footer_height_sp->value(),
        .footer_width = footer_width_sp->value(),
        .sig_path = path_of(sig_path_input),
        .sig_height = sig_height_sp->value(),
        .sig_width = sig_width_sp->value(),
    };
    accept();
}
