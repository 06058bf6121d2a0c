#include "pages/reports/report_quick_view.h"

#include "core/isolated_text.h"
#include "operations/reports/reports_service.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRowHeight = 30;
constexpr int kHeaderHeight = 30;
constexpr int kTableMaxHeight = 400;

// Report values go into rich text as text, never as markup.
QString html(const QVariant& value) { return value.toString().toHtmlEscaped(); }

QLabel* rich_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Items in the order their key first occurs, each key's items in list order.
template <typename Key>
QList<std::pair<QString, Records>> grouped(const Records& rows, const Key& key_of)
{
    QList<std::pair<QString, Records>> groups;
    for (const Record& row : rows) {
        const QString key = key_of(row);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end()) {
            groups.append({key, {}});
            group = groups.end() - 1;
        }
        group->second.append(row);
    }
    return groups;
}

QString summary_html(const Record& report, const Records& pathologists)
{
    const QString primary = current_theme.primary;
    QStringList parts{
        QStringLiteral("<h2 style='color: %1;'>Report Details</h2>").arg(primary),
        QStringLiteral("<p><strong>Report ID:</strong> %1</p>").arg(html(report.value(QStringLiteral("id")))),
        QStringLiteral("<p><strong>Date:</strong> %1</p>").arg(html(report.value(QStringLiteral("report_date")))),
        QStringLiteral("<p><strong>Patient:</strong> %1 %2</p>")
            .arg(html(report.value(QStringLiteral("first_name"))), html(report.value(QStringLiteral("last_name")))),
    };
    const QString doctor = report.value(QStringLiteral("doctor_name")).toString();
    if (!doctor.isEmpty()) {
        QString text = html(report.value(QStringLiteral("doctor_title"))) + QLatin1Char(' ') + doctor.toHtmlEscaped();
        const QString clinic = report.value(QStringLiteral("clinic_name")).toString();
        if (!clinic.isEmpty()) text += QStringLiteral(" (") + clinic.toHtmlEscaped() + QLatin1Char(')');
        parts << QStringLiteral("<p><strong>Referral Doctor:</strong> %1</p>").arg(text);
    }
    if (!pathologists.isEmpty()) {
        QStringList names;
        for (const Record& pathologist : pathologists) names << html(pathologist.value(QStringLiteral("name")));
        parts << QStringLiteral("<p><strong>Pathologists:</strong> %1</p>").arg(names.join(QStringLiteral(", ")));
    }
    // Each part is its own paragraph; a <br> between them would add an empty one each time.
    return parts.join(QString());
}

QTableWidget* results_table(const Records& parameters)
{
    const auto sub_groups = grouped(parameters, [](const Record& row) {
        return row.value(QStringLiteral("parameter_group")).toString().trimmed();
    });
    int row_count = static_cast<int>(parameters.size());
    for (const auto& sub_group : sub_groups) row_count += sub_group.first.isEmpty() ? 0 : 1;

    auto* table = new QTableWidget(row_count, 3);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Parameter"), QStringLiteral("Result"), QStringLiteral("Reference Range")});
    QFont heading_font(QStringLiteral("Segoe UI"), 10);
    heading_font.setBold(true);
    int row = 0;
    for (const auto& [group_name, rows] : sub_groups) {
        if (!group_name.isEmpty()) {
            auto* heading = new QTableWidgetItem(group_name);
            heading->setFont(heading_font);
            heading->setForeground(QColor(current_theme.primary));
            table->setItem(row, 0, heading);
            table->setItem(row, 1, new QTableWidgetItem());
            table->setItem(row, 2, new QTableWidgetItem());
            table->setSpan(row, 0, 1, 3);
            ++row;
        }
        for (const Record& parameter : rows) {
            table->setItem(row, 0, new QTableWidgetItem(parameter.value(QStringLiteral("parameter_name")).toString()));
            table->setItem(row, 1, new QTableWidgetItem(parameter.value(QStringLiteral("result_value")).toString()));
            table->setItem(row, 2, new QTableWidgetItem(parameter.value(QStringLiteral("reference_range")).toString()));
            ++row;
        }
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFixedHeight(std::min(row_count * kRowHeight + kHeaderHeight, kTableMaxHeight));
    return table;
}

QWidget* results_area(const Records& parameters)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto tests = grouped(parameters, [](const Record& row) {
        const QString name = row.value(QStringLiteral("test_name")).toString();
        return name.isEmpty() ? QStringLiteral("Test Results") : name;
    });
    for (const auto& [test_name, rows] : tests) {
        layout->addWidget(rich_label(QStringLiteral("<h3 style='color: %1; margin: 8px 0 4px 0;'>▸ %2</h3>")
                                         .arg(current_theme.primary, test_name.toHtmlEscaped())));
        layout->addWidget(results_table(rows));
    }
    scroll->setWidget(container);
    return scroll;
}

}  // namespace

std::unique_ptr<QDialog> make_report_quick_view(QWidget* parent, Db& db_conn, qint64 report_id)
{
    const ReportsService reports(db_conn);
    const std::optional<Record> found = reports.printed_detail(report_id);
    if (!found) return nullptr;
    const Record& report = *found;

    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(QStringLiteral("Report #%1 — %2")
                               .arg(report_id)
                               .arg(isolated(report.value(QStringLiteral("test_name")).toString())));
    dialog->setFixedSize(750, 650);
    auto* layout = new QVBoxLayout(dialog.get());

    auto* summary = rich_label(summary_html(report, reports.pathologists_of(report_id)));
    summary->setStyleSheet(
        QStringLiteral("background: %1; padding: 15px; border-radius: 8px;").arg(current_theme.bg_surface));
    // The summary keeps its own height; the results take the rest.
    summary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(summary);

    Records parameters;
    for (const QVariant& row : report.value(QStringLiteral("parameters")).toList()) parameters.append(row.toMap());
    if (parameters.isEmpty()) {
        const QVariant value = report.value(QStringLiteral("result_value"));
        layout->addWidget(rich_label(QStringLiteral("<p><strong>Result:</strong> %1</p>")
                                         .arg(value.isNull() ? QStringLiteral("N/A") : html(value))));
    } else {
        layout->addWidget(results_area(parameters), 1);
    }

    const QString remarks = report.value(QStringLiteral("result_text")).toString();
    if (!remarks.isEmpty()) {
        layout->addWidget(rich_label(QStringLiteral("<h4>Remarks</h4>")));
        auto* box = new QTextEdit;
        box->setPlainText(remarks);
        box->setReadOnly(true);
        box->setFixedHeight(100);
        layout->addWidget(box);
    }

    auto* close = new PrimaryButton(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    layout->addWidget(close);
    return dialog;
}
