#include "operations/reports/report_file_name.h"

#include <QRegularExpression>

QString report_pdf_file_name(const ReportHeader& report)
{
    const QString& tests = report.test_name;
    const QString patient = (report.first_name + QLatin1Char(' ') + report.last_name).trimmed();
    QString name =
        patient + QStringLiteral(" - ") + (tests.isEmpty() ? QStringLiteral("Report") : tests) + QStringLiteral(".pdf");
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/*?:"<>|])"));
    name.remove(forbidden);
    // A leading "." would hide the file.
    static const QRegularExpression hiding_start(QStringLiteral(R"(^[.\s]+)"));
    name.remove(hiding_start);
    // File systems take at most 255 bytes a name: cut the long test list at a whole character.
    constexpr qsizetype kMaxNameBytes = 255;
    if (name.toUtf8().size() <= kMaxNameBytes) return name;
    const QString suffix = QStringLiteral(".pdf");
    QString stem = name.chopped(suffix.size());
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > kMaxNameBytes) {
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    }
    return stem.trimmed() + suffix;
}
