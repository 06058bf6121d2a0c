#include "render/results/result_classification.h"

#include "render/settings_values.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

const QStringList& negative_keywords()
{
    // A finding that is negated ("not present", "no growth") is a negative finding, never a
    // positive one, so these are read before the positive words.
    static const QStringList words{QStringLiteral("negative"),     QStringLiteral("non-reactive"),
                                   QStringLiteral("non reactive"), QStringLiteral("nonreactive"),
                                   QStringLiteral("not detected"), QStringLiteral("not present"),
                                   QStringLiteral("not seen"),     QStringLiteral("absent"),
                                   QStringLiteral("no growth"),    QStringLiteral("normal")};
    return words;
}

const QStringList& positive_keywords()
{
    static const QStringList words{QStringLiteral("positive"), QStringLiteral("reactive"), QStringLiteral("detected"),
                                   QStringLiteral("present"), QStringLiteral("abnormal")};
    return words;
}

// Builds an expression in which "{n}" stands for a signed number as printed on reports. Digit
// groups belong to the number in the international and the Indian grouping ("4,500",
// "2,50,000", "1,00,00,000"); any other comma ends it. The minus sign may be the typographic one.
QRegularExpression pattern(const char* text, bool ignore_case = false)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignore_case) {
        options |= QRegularExpression::CaseInsensitiveOption;
    }
    QString source = QString::fromUtf8(text);
    source.replace(
        QStringLiteral("{n}"),
        QStringLiteral("[-+\u2212]?(?:\\d{1,3}(?:,\\d{2})*(?:,\\d{3})+(?!\\d)(?:\\.\\d*)?|\\d+\\.?\\d*|\\.\\d+)"));
    return QRegularExpression(source, options);
}

struct Patterns {
    QRegularExpression number = pattern("{n}");
    QRegularExpression word_range = pattern("(?<=\\d)\\s+to\\s+(?=[-+\u2212]?\\d)", true);
    QRegularExpression unit_tail = pattern("\\s*[a-zA-Z/%\u00B5\u03BC].*\\z");
    QRegularExpression range = pattern("^\\s*({n})\\s*[-\u2013\u2212]\\s*({n})\\s*\\z");
    QRegularExpression at_least = pattern("^\\s*(?:>=?|\u2265)\\s*({n})");
    QRegularExpression at_most = pattern("^\\s*(?:<=?|\u2264)\\s*({n})");
    QRegularExpression up_to = pattern("^\\s*(?:up\\s*to|upto)\\s+({n})", true);
    QRegularExpression plain = pattern("^\\s*({n})\\s*\\z");
    QRegularExpression titre = pattern("(?<![\\d.])1\\s*:\\s*(\\d+)");
};

const Patterns& patterns()
{
    static const Patterns built;
    return built;
}

// Reads a matched number; digits of any script count, digit-group commas are dropped.
std::optional<double> read_number(const QString& matched)
{
    QString ascii;
    ascii.reserve(matched.size());
    for (const QChar c : matched) {
        if (c == QLatin1Char(',')) {
            continue;
        }
        if (c == QChar(0x2212)) {
            ascii.append(QLatin1Char('-'));
            continue;
        }
        const int digit = c.digitValue();
        ascii.append(digit >= 0 && c.isDigit() ? QChar(u'0' + digit) : c);
    }
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// A titre ("1:160") stands for its dilution (160), so it compares with a titre limit ("<1:40").
QString titres_as_dilutions(QString text) { return text.replace(patterns().titre, QStringLiteral("\\1")); }

QString truthy_text(const QVariant& value) { return is_truthy(value) ? value_text(value).trimmed() : QString(); }

// A keyword counts as a whole word, so "normal" is not read inside "abnormal", nor
// "detected" inside "undetected".
QRegularExpression keyword_pattern(const QStringList& words)
{
    QStringList escaped;
    for (const QString& word : words) {
        escaped.append(QRegularExpression::escape(word));
    }
    return QRegularExpression(QStringLiteral("\\b(?:") + escaped.join(QLatin1Char('|')) + QStringLiteral(")\\b"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

struct Keywords {
    QRegularExpression negative = keyword_pattern(negative_keywords());
    QRegularExpression positive = keyword_pattern(positive_keywords());
    // "nil" and a positive finding negated within two words ("no abnormality detected").
    QRegularExpression negated =
        QRegularExpression(QStringLiteral("\\bnil\\b|\\b(?:no|not|non|without)\\b[\\s-]+(?:[\\w-]+\\s+){0,2}?(?:")
                               + positive_keywords().join(QLatin1Char('|')) + QStringLiteral(")\\b"),
                           QRegularExpression::UseUnicodePropertiesOption);
};

const Keywords& keywords()
{
    static const Keywords built;
    return built;
}

QString qualitative_status(const QString& lowered)
{
    const Keywords& k = keywords();
    if (k.negative.match(lowered).hasMatch() || k.negated.match(lowered).hasMatch()) {
        return QStringLiteral("negative");
    }
    if (k.positive.match(lowered).hasMatch()) {
        return QStringLiteral("positive");
    }
    return {};
}

QString numeric_status(double rv, const QString& ref)
{
    const Patterns& p = patterns();
    QString ref_clean = ref;
    ref_clean.replace(p.word_range, QStringLiteral(" - "));
    ref_clean.remove(p.unit_tail);
    ref_clean = ref_clean.trimmed();
    if (ref_clean.isEmpty()) {
        ref_clean = ref;
    }

    if (const auto m = p.range.match(ref_clean); m.hasMatch()) {
        auto lo = read_number(m.captured(1));
        auto hi = read_number(m.captured(2));
        if (!lo || !hi) {
            return {};
        }
        if (*lo > *hi) {
            std::swap(lo, hi);
        }
        if (rv < *lo) {
            return QStringLiteral("low");
        }
        return rv > *hi ? QStringLiteral("high") : QString();
    }
    if (const auto m = p.at_least.match(ref_clean); m.hasMatch()) {
        const auto threshold = read_number(m.captured(1));
        return threshold && rv < *threshold ? QStringLiteral("low") : QString();
    }
    for (const QRegularExpression* upper : {&p.at_most, &p.up_to, &p.plain}) {
        if (const auto m = upper->match(ref_clean); m.hasMatch()) {
            const auto threshold = read_number(m.captured(1));
            return threshold && rv > *threshold ? QStringLiteral("high") : QString();
        }
    }
    return {};
}

}  // namespace

namespace PageRenderer {

QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range)
{
    const QString rv_str = titres_as_dilutions(truthy_text(result_value));
    const QString ref = titres_as_dilutions(truthy_text(reference_range));

    const QString qualitative = qualitative_status(rv_str.toLower());
    if (!qualitative.isEmpty()) {
        return qualitative;
    }
    if (rv_str.isEmpty() || ref.isEmpty()) {
        return {};
    }

    QString measured = rv_str;
    while (!measured.isEmpty() && (measured.front() == QLatin1Char('<') || measured.front() == QLatin1Char('>'))) {
        measured.remove(0, 1);
    }
    const QRegularExpressionMatch number = patterns().number.match(measured);
    if (!number.hasMatch()) {
        return {};
    }
    const auto rv = read_number(number.captured(0));
    return rv ? numeric_status(*rv, ref) : QString();
}

Qt::PenStyle _pen_style(const QVariant& style)
{
    const QString name = is_absent(style) ? QString() : style.toString();
    if (name == QLatin1String("dashed")) {
        return Qt::DashLine;
    }
    if (name == QLatin1String("dotted")) {
        return Qt::DotLine;
    }
    if (name == QLatin1String("dash-dot")) {
        return Qt::DashDotLine;
    }
    if (name == QLatin1String("dash-dot-dot")) {
        return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

}  // namespace PageRenderer
