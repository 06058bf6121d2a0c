#include "ui/widgets/form_navigation/phone_row.h"

#include "operations/common/country_codes.h"
#include "operations/settings/settings_service.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/form_navigation/country_code_broadcaster.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>

namespace {

QString _phone_combo_style(const Theme& theme)
{
    const QString hover = color_tint(theme.primary, theme.name == QLatin1String("light") ? 0x18 : 0x25);
    return QStringLiteral(
               "QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 6px 8px; "
               "padding-right: 24px; color: %3; font-size: 13px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
               "border: none; width: 22px; padding-right: 2px; }"
               "QComboBox::down-arrow { width: 12px; height: 12px; }"
               "QComboBox QAbstractItemView { background-color: %5; color: %3; selection-background-color: %6; "
               "border: 1px solid %2; border-radius: 4px; padding: 4px; outline: none; }"
               "QComboBox QAbstractItemView::item { padding: 6px 10px; min-height: 28px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover { background-color: %6; }"
               "QComboBox QAbstractItemView::item:selected { background-color: %6; }")
        .arg(theme.input_bg, theme.border, theme.text_primary, theme.primary, theme.bg_surface, hover);
}

// One row's answer to a new default. `followed` is the default the row last took.
void _on_global_code_changed(QComboBox* combo, QString& followed, const QString& new_code)
{
    if (!combo->isVisible() && combo->isHidden()) return;
    const int index = combo->findData(new_code);
    if (index < 0) return;
    if (combo->currentData().toString() == followed) combo->setCurrentIndex(index);
    followed = new_code;
}

// The row starting at `default_code`.
PhoneRow build_phone_row_at(QWidget* phone_input, const QString& default_code, const Theme& theme)
{
    auto* combo = new IconComboBox;
    combo->setFixedHeight(42);
    combo->setStyleSheet(_phone_combo_style(theme));

    int start = 0;
    for (int i = 0; i < COUNTRY_CODES.size(); ++i) {
        combo->addItem(COUNTRY_CODES[i].label, COUNTRY_CODES[i].code);
        if (COUNTRY_CODES[i].code == default_code) start = i;
    }
    combo->setCurrentIndex(start);
    // Wide enough for the longest entry ("India (+91)" was cut at a fixed 140 px): the style's
    // 8 px on the left, 24 px for the arrow, the borders and a little air.
    QFont font = combo->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const CountryCode& entry : COUNTRY_CODES) widest = std::max(widest, metrics.horizontalAdvance(entry.label));
    combo->setFixedWidth(std::max(140, widest + 8 + 24 + 2 + 6));

    // The combo is the connection's context, so the connection ends with it.
    QObject::connect(&CountryCodeBroadcaster::instance(), &CountryCodeBroadcaster::country_code_changed, combo,
                     [combo, followed = combo->currentData().toString()](const QString& code) mutable {
                         _on_global_code_changed(combo, followed, code);
                     });

    // The number's field keeps room for its whole hint ("Pho…" on a 1024 px screen): the 12 px
    // padding and the border on either side, the 2 px the field keeps, and the font's overhang,
    // which the field counts before it elides.
    if (auto* field = qobject_cast<QLineEdit*>(phone_input)) {
        field->ensurePolished();
        const QFontMetrics hint_metrics = field->fontMetrics();
        const int overhang = std::max(0, -hint_metrics.minLeftBearing()) + std::max(0, -hint_metrics.minRightBearing());
        field->setMinimumWidth(hint_metrics.horizontalAdvance(field->placeholderText()) + overhang + 2 * (12 + 1 + 2));
    }

    auto* container = new QWidget;
    container->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(combo, 0);
    layout->addWidget(phone_input, 1);
    return {container, combo};
}

}  // namespace

PhoneRow build_phone_row(QWidget* phone_input, const SettingsService& settings, const Theme& theme)
{
    return build_phone_row_at(phone_input, settings.default_dialling_code(), theme);
}

QString phone_with_dialling_code(const QString& typed, const QComboBox* country_combo)
{
    const QString number = typed.trimmed();
    if (number.isEmpty() || number.startsWith(QLatin1Char('+'))) return number;
    const QString code = country_combo->currentData().toString().trimmed();
    return code.isEmpty() ? number : code + QLatin1Char(' ') + number;
}
