/*
 * Reads single values out of a loosely typed design map and makes each fit to write into HTML.
 * Lookups take a key and a fallback; colours, numbers and alignments are also checked, and one
 * that fails the check gives way to the caller's fallback, which is itself returned unchecked.
 */
#include "unwired/operations/receipts/receipt_html_design.h"

#include "render/settings_values.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

std::optional<double> finite_number(const QVariant& value)
{
    // A bool is refused first because QVariant would convert true to 1.
    if (is_absent(value) || value.typeId() == QMetaType::Bool) return std::nullopt;
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    // The text "inf" or "nan" parses successfully, so a good parse alone is not enough.
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

QString html_escaped(const QString& text)
{
    // The apostrophe is replaced last; done earlier, the ampersand of its entity would be escaped
    // again.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Twelve significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, and 12.0 gives 12.
QString css_number(double value) { return QString::number(value, 'g', 12); }

QString ReceiptHtmlDesign::raw_text(const QString& key, const QString& fallback) const
{
    return setting_text(design_, key, fallback);
}

QString ReceiptHtmlDesign::text(const QString& key, const QString& fallback) const
{
    return html_escaped(setting_text(design_, key, fallback));
}

QString ReceiptHtmlDesign::color(const QString& key, const QString& fallback) const
{
    static const QRegularExpression rrggbb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString stored = setting_text(design_, key, fallback).trimmed();
    return rrggbb.match(stored).hasMatch() ? stored : fallback;
}

double ReceiptHtmlDesign::number(const QString& key, double fallback) const
{
    const auto found = design_.constFind(key);
    if (found == design_.constEnd()) return fallback;
    return finite_number(found.value()).value_or(fallback);
}

QString ReceiptHtmlDesign::size(const QString& key, double fallback) const { return css_number(number(key, fallback)); }

bool ReceiptHtmlDesign::flag(const QString& key, bool fallback) const { return setting_flag(design_, key, fallback); }

QString ReceiptHtmlDesign::alignment(const QString& key, const QString& fallback) const
{
    static const QStringList known = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
                                      QStringLiteral("justify")};
    const QString stored = setting_text(design_, key, fallback).trimmed().toLower();
    return known.contains(stored) ? stored : fallback;
}

QStringList ReceiptHtmlDesign::list(const QString& key, const QStringList& fallback) const
{
    // Only a missing key gives the fallback; a stored empty list stays empty.
    const auto found = design_.constFind(key);
    if (found == design_.constEnd()) return fallback;
    return found.value().toStringList();
}
