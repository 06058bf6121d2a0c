#include "render/results/report_numbers.h"

QRegularExpression number_pattern(const char* text, bool ignore_case)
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

QString numbers_for_reading(const QString& text)
{
    static const QRegularExpression titre(QStringLiteral("(?<![\\d.])1\\s*:\\s*(\\d+)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // A comma before exactly three digits groups them ("4,500", "2,50,000"); where no comma
    // does, a comma between digits is a decimal one, as many analysers print it.
    static const QRegularExpression digit_group(QStringLiteral("\\d,\\d{3}(?!\\d)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression decimal_comma(QStringLiteral("(?<=\\d),(?=\\d)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QString read = text;
    read.replace(titre, QStringLiteral("\\1"));
    if (!digit_group.match(read).hasMatch()) {
        read.replace(decimal_comma, QStringLiteral("."));
    }
    return read;
}
