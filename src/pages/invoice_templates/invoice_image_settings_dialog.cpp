/*
 * Lets the user set the image path, height and width of an invoice template's header, footer and
 * signature. The constructor reads the template's styling once and starts each size box from it,
 * falling back to the default invoice settings, then builds one section per picture. The helpers
 * keep every starting size within its box's range, with 0 standing for "auto" where a size allows
 * it. Saving gathers the boxes and paths into _result and accepts the dialog; storing them is left
 * to the caller.
 */
#include "pages/invoice_templates/invoice_image_settings_dialog.h"

#include "data/json_text.h"
#include "operations/report_templates/template_styling.h"
#include "render/invoice/invoice_settings.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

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
        // The whole text must be a number: " 80 " gives 80, but "80px" fails to convert and gives
        // 0.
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
    // Text such as "inf" or "nan" converts without failing, so a value that is not finite also
    // falls back to the default. Fractions are cut, not rounded: 80.9 starts at 80.
    const double value = stored && std::isfinite(*stored)
                             ? std::trunc(*stored)
                             : default_invoice_settings().value(QString::fromLatin1(field.key)).toDouble();
    // Must come before the clamp, which would raise 0 to the range minimum and lose "auto".
    if (field.zero_is_auto && value == 0.0) return 0;
    // Clamped while still a double, since casting a number too large for int is undefined. With a
    // range of 20 to 600, a stored 5 starts at 20 and 1e12 at 600.
    return static_cast<int>(std::clamp(value, double(field.min_v), double(field.max_v)));
}

// An "auto" size steps from "auto" to the range minimum and back, never into the gap between.
QSpinBox* compact_spin(const Json& styling, const SizeField& field)
{
    QSpinBox* box = TemplateImageSettingsDialog::compact_spin_box(76);
    // An "auto" range has to start at 0, because a spin box shows its special text only at its
    // minimum.
    box->setRange(field.zero_is_auto ? 0 : field.min_v, field.max_v);
    if (field.zero_is_auto) box->setSpecialValueText(kAuto);
    box->setSuffix(QStringLiteral(" ") + QLatin1String(field.suffix));
    // Set before the handler below is connected, so `last` starts from this value.
    box->setValue(starting_value(styling, field));
    if (field.zero_is_auto) {
        const int min_v = field.min_v;
        // `last` tells the direction. With a minimum of 20, stepping up from 0 gives 1 and jumps
        // to 20; stepping down from 20 gives 19 and jumps to 0. The inner setValue() runs this
        // handler again, so `last` is then read from the box, as `value` still holds the 1 or 19.
        QObject::connect(box, &QSpinBox::valueChanged, box, [box, min_v, last = box->value()](int value) mutable {
            if (value > 0 && value < min_v) box->setValue(last == 0 ? min_v : 0);
            last = box->value();
        });
    }
    return box;
}

}  // namespace

InvoiceImageSettingsDialog::InvoiceImageSettingsDialog(const TemplateDesign& tmpl, QWidget* parent)
    : TemplateImageSettingsDialog(tmpl, 800, 650, parent)
{
    const Json styling = readable_styling(tmpl.styling);

    header_height_sp = compact_spin(styling, {"header_img_height", 20, 600, "px", true});
    header_width_sp = compact_spin(styling, {"header_img_width", 10, 100, "%", true});
    add_picture_section(QStringLiteral("Header Image"),
                        stored_picture(tmpl.header_img_path, styling, "header_img_path"), header_height_sp,
                        header_width_sp, header_path_input, header_preview);
    footer_height_sp = compact_spin(styling, {"footer_img_height", 20, 600, "px", true});
    footer_width_sp = compact_spin(styling, {"footer_img_width", 10, 100, "%", true});
    add_picture_section(QStringLiteral("Footer Image"),
                        stored_picture(tmpl.footer_img_path, styling, "footer_img_path"), footer_height_sp,
                        footer_width_sp, footer_path_input, footer_preview);
    // Signature sizes have no "auto": a stored 0 starts at the minimum, 20 px high or 40 px wide.
    sig_height_sp = compact_spin(styling, {"sig_height", 20, 300, "px", false});
    sig_width_sp = compact_spin(styling, {"sig_width", 40, 600, "px", false});
    add_picture_section(QStringLiteral("Signature Image"), stored_picture(tmpl.sig_path, styling, "sig_path"),
                        sig_height_sp, sig_width_sp, sig_path_input, sig_preview);
    finish(QStringLiteral("💾  Save Settings"));
}

QLineEdit* InvoiceImageSettingsDialog::_path_input(const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(QStringLiteral("Path to image file..."));
    field->setFixedHeight(40);
    field->setObjectName(QStringLiteral("InvoiceImagePath"));
    return field;
}

QVBoxLayout* InvoiceImageSettingsDialog::_spin(const QString& label, int value, int min_v, int max_v)
{
    const Theme& t = current_theme;
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(text_label(label, 10, t.text_secondary, QFont::Medium));
    auto* box = new QSpinBox;
    // The range goes first: a new spin box stops at 99 and would cut a larger value.
    box->setRange(min_v, max_v);
    box->setValue(value);
    box->setFixedSize(130, 38);
    box->setObjectName(QStringLiteral("InvoiceImageSpin"));
    column->addWidget(box);
    return column;
}

void InvoiceImageSettingsDialog::_on_save()
{
    // Filled before accept() ends the dialog. A size left on "auto" is handed over as 0.
    _result = ImageSettingsResult{
        .header_img_path = path_of(header_path_input),
        .header_height = header_height_sp->value(),
        .header_width = header_width_sp->value(),
        .footer_img_path = path_of(footer_path_input),
        .footer_height = footer_height_sp->value(),
        .footer_width = footer_width_sp->value(),
        .sig_path = path_of(sig_path_input),
        .sig_height = sig_height_sp->value(),
        .sig_width = sig_width_sp->value(),
        .patient_fields = {},
        .pathologist_fields = {},
    };
    accept();
}
