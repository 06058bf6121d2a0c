#include "ui/widgets/form_navigation/phone_row.h"

#include "operations/common/country_codes.h"
#include "operations/settings/settings_service.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/form_navigation/country_code_broadcaster.h"
#include "ui/widgets/inputs.h"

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

// The number after `code` and one blank, as a form stores a number it was given without one.
QString _with_dialling_code(const QString& typed, const QString& code)
{
    const QString number = typed.trimmed();
    if (number.isEmpty() || number.startsWith(QLatin1Char('+'))) return number;
    const QString trimmed_code = code.trimmed();
    return trimmed_code.isEmpty() ? number : trimmed_code + QLatin1Char(' ') + number;
}

}  // namespace

PhoneRowWidget::PhoneRowWidget(QLineEdit* phone_input, const SettingsService& settings, const Theme& theme)
    : _input(phone_input), _combo(new IconComboBox), _settings(settings)
{
    _combo->setFixedHeight(42);
    _combo->setStyleSheet(_phone_combo_style(theme));
    for (const CountryCode& entry : COUNTRY_CODES) _combo->addItem(entry.label, entry.code);
    _combo->setCurrentIndex(default_index());
    _followed = _combo->currentData().toString();
    // Wide enough for the longest entry ("India (+91)" was cut at a fixed 140 px): the style's
    // 8 px on the left, 24 px for the arrow, the borders and a little air.
    QFont font = _combo->font();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const CountryCode& entry : COUNTRY_CODES) widest = std::max(widest, metrics.horizontalAdvance(entry.label));
    _combo->setFixedWidth(std::max(140, widest + 8 + 24 + 2 + 6));

    // The row is the connection's context, so the connection ends with it.
    connect(&CountryCodeBroadcaster::instance(), &CountryCodeBroadcaster::country_code_changed, this,
            &PhoneRowWidget::follow_default);

    // The number's field keeps room for its whole hint ("Pho…" on a 1024 px screen): the 12 px
    // padding and the border on either side, the 2 px the field keeps, and the font's overhang,
    // which the field counts before it elides.
    _input->ensurePolished();
    const QFontMetrics hint_metrics = _input->fontMetrics();
    const int overhang = std::max(0, -hint_metrics.minLeftBearing()) + std::max(0, -hint_metrics.minRightBearing());
    _input->setMinimumWidth(hint_metrics.horizontalAdvance(_input->placeholderText()) + overhang + 2 * (12 + 1 + 2));

    setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(_combo, 0);
    layout->addWidget(_input, 1);
}

void PhoneRowWidget::show_new()
{
    _shown.reset();
    _input->clear();
    _combo->setCurrentIndex(default_index());
    _followed = _combo->currentData().toString();
}

void PhoneRowWidget::show_stored(const QString& stored)
{
    const QString code = leading_dialling_code(stored);
    _combo->setCurrentIndex(code.isEmpty() ? default_index() : _combo->findData(code));
    show_from_start(_input, code.isEmpty() ? stored : stored.mid(code.size() + 1));
    // What the input holds now, which is what an untouched save finds there.
    _shown = Shown{.stored = stored, .number = _input->text(), .code = _combo->currentData().toString()};
    _followed.reset();
}

QString PhoneRowWidget::phone() const
{
    const QString code = _combo->currentData().toString();
    if (_shown && _input->text() == _shown->number && code == _shown->code) return _shown->stored;
    return _with_dialling_code(_input->text(), code);
}

std::optional<QString> PhoneRowWidget::stored_phone() const
{
    if (!_shown) return std::nullopt;
    return _shown->stored;
}

void PhoneRowWidget::follow_default(const QString& new_code)
{
    if (!_followed) return;
    if (!_combo->isVisible() && _combo->isHidden()) return;
    const int index = _combo->findData(new_code);
    if (index < 0) return;
    if (_combo->currentData().toString() == *_followed) _combo->setCurrentIndex(index);
    _followed = new_code;
}

int PhoneRowWidget::default_index() const { return std::max(0, _combo->findData(_settings.default_dialling_code())); }

PhoneRow build_phone_row(QLineEdit* phone_input, const SettingsService& settings, const Theme& theme)
{
    auto* row = new PhoneRowWidget(phone_input, settings, theme);
    return {row, row->country_combo()};
}
