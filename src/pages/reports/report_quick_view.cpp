/*
 * Builds a fixed-size dialog that shows one stored report as text and tables.
 * make_report_quick_view reads the report once and stacks a summary, the results, the remarks and
 * a Close button. The results are grouped twice with the same helper: first by test, giving a
 * title and a table each, then within a test by parameter group, giving the heading rows. Stored
 * values that enter a rich text label are escaped on the way. The model of each table belongs to
 * its table view, so the whole tree goes with the dialog.
 */
#include "pages/reports/report_quick_view.h"

#include "core/isolated_text.h"
#include "operations/reports/reports_service.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/list_table_model.h"

#include <QBrush>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two heights only enter the sum in results_table that sets a table's height; nothing here
// applies them to the rows or the header.
constexpr int kRowHeight = 30;
constexpr int kHeaderHeight = 30;
constexpr int kTableMaxHeight = 400;
// The column's position in the model, and also the number of visible columns before it, which is
// how the heading spans use it.
constexpr int kActionsColumn = 3;

// Report values go into rich text as text, never as markup.
QString html(const QString& value) { return value.toHtmlEscaped(); }

// The text is read as HTML whatever it looks like, so callers escape stored values before they
// build it.
QLabel* rich_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Items in the order their key first occurs, each key's items in list order.
template <typename Key>
QList<std::pair<QString, QList<ResultLine>>> grouped(const QList<ResultLine>& rows, const Key& key_of)
{
    // A list of pairs rather than a map, because a map would sort the keys and lose the order of
    // the rows. Rows with the keys A, B, A give A with the first and third row, then B with the
    // second.
    QList<std::pair<QString, QList<ResultLine>>> groups;
    for (const ResultLine& row : rows) {
        const QString key = key_of(row);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end()) {
            groups.append({key, {}});
            // Appending may move the list's storage, so the iterator is taken anew instead of
            // reusing the old end.
            group = groups.end() - 1;
        }
        group->second.append(row);
    }
    return groups;
}

QString summary_html(const ReportHeader& report, const QStringList& pathologists)
{
    const QString primary = current_theme.primary;
    QStringList parts{
        QStringLiteral("<h2 style='color: %1;'>Report Details</h2>").arg(primary),
        QStringLiteral("<p><strong>Report ID:</strong> %1</p>").arg(report.id),
        QStringLiteral("<p><strong>Date:</strong> %1</p>").arg(html(report.report_date)),
        QStringLiteral("<p><strong>Patient:</strong> %1 %2</p>").arg(html(report.first_name), html(report.last_name)),
    };
    // The clinic stands in brackets after the doctor, so it is shown only when a doctor is named.
    if (!report.doctor_name.isEmpty()) {
        QString text = html(report.doctor_title) + QLatin1Char(' ') + html(report.doctor_name);
        if (!report.clinic_name.isEmpty()) text += QStringLiteral(" (") + html(report.clinic_name) + QLatin1Char(')');
        parts << QStringLiteral("<p><strong>Referral Doctor:</strong> %1</p>").arg(text);
    }
    if (!pathologists.isEmpty()) {
        QStringList names;
        // Each name is escaped before joining.
        for (const QString& name : pathologists) names << html(name);
        parts << QStringLiteral("<p><strong>Pathologists:</strong> %1</p>").arg(names.join(QStringLiteral(", ")));
    }
    // Each part is its own paragraph; a <br> between them would add an empty one each time.
    return parts.join(QString());
}

// A line of a results table: a sub-group's heading across the row, or one result.
struct QuickViewLine {
    // An empty heading marks a result line, so a heading line must be given text; its result then
    // stays default-constructed.
    QString heading;
    ResultLine result;

    bool is_heading() const { return !heading.isEmpty(); }
};

// Flattens one test's results into table rows. Three results with the groups "", "Cells" and
// "Cells" become four lines: the first result, the heading "Cells", and its two results.
QList<QuickViewLine> table_lines(const QList<ResultLine>& parameters)
{
    QList<QuickViewLine> lines;
    // The trimmed name is the key, so group names that differ only in blanks around them fall
    // under one heading.
    for (const auto& [group_name, rows] :
         grouped(parameters, [](const ResultLine& row) { return row.parameter_group.trimmed(); })) {
        // Results without a group get no heading, which also keeps is_heading true to its meaning.
        if (!group_name.isEmpty()) lines.append({group_name, {}});
        for (const ResultLine& row : rows) lines.append({{}, row});
    }
    return lines;
}

// The lines with their row numbers down the side, the headings in the accent colour.
class QuickViewModel : public RowListModel<QuickViewLine> {
public:
    using RowListModel::RowListModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against rowCount before row() is called with it. Roles and lines not
        // handled here fall through to the base model.
        if (role == Qt::ForegroundRole && index.isValid() && index.row() < rowCount() && row(index.row()).is_heading())
            return QBrush(QColor(current_theme.primary));
        return RowListModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Skips RowListModel for the vertical header: the default of QAbstractTableModel numbers
        // the rows from 1. Heading rows are counted too.
        if (orientation == Qt::Vertical) return QAbstractTableModel::headerData(section, orientation, role);
        return RowListModel::headerData(section, orientation, role);
    }
};

QTableView* results_table(const QList<ResultLine>& parameters)
{
    using Column = ListColumn<QuickViewLine>;
    const auto centred = [](const QString& name) { return ColumnDef(name, 120, QStringLiteral("center")); };
    // Gives a font for heading lines alone; for any other role or line it returns an invalid
    // QVariant.
    const auto heading_font = [](const QuickViewLine& line, int role) -> QVariant {
        if (role != Qt::FontRole || !line.is_heading()) return {};
        QFont font(QStringLiteral("Segoe UI"), 10);
        font.setBold(true);
        return font;
    };
    // The model has no parent yet; it is given to the table view below, once that exists.
    auto* model = new QuickViewModel({
        Column{centred(QStringLiteral("Parameter")),
               [](const QuickViewLine& line) { return line.is_heading() ? line.heading : line.result.parameter_name; }}
            .with_data(heading_font),
        Column{centred(QStringLiteral("Result")), [](const QuickViewLine& line) { return line.result.result_value; }},
        Column{centred(QStringLiteral("Reference Range")),
               [](const QuickViewLine& line) { return line.result.reference_range; }},
        Column{ColumnDef(QString())},  // the model's actions column: the table has none
    });
    // The list is kept because the span loop below looks up its lines by row number.
    const QList<QuickViewLine> lines = table_lines(parameters);
    const int row_count = static_cast<int>(lines.size());
    model->set_rows(lines, {});
    // Asks for as many rows as there are lines, so the whole test is shown at once.
    model->show_more(row_count);

    auto* table = new QTableView;
    model->setParent(table);
    table->setModel(model);
    // The column settings come after setModel, since the header has no sections before it has a
    // model.
    table->setColumnHidden(kActionsColumn, true);
    for (int row = 0; row < row_count; ++row) {
        // A heading cell covers one row and the three visible columns, 0 to 2.
        if (lines.at(row).is_heading()) table->setSpan(row, 0, 1, kActionsColumn);
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The height follows the number of lines up to a limit. Five lines give 5 * 30 + 30 = 180;
    // thirteen would give 420 and are cut to 400, from where the table scrolls by itself.
    table->setFixedHeight(std::min(row_count * kRowHeight + kHeaderHeight, kTableMaxHeight));
    return table;
}

// Stacks the tests in one scrolling container, in the order in which they first occur among the
// results.
QWidget* results_area(const QList<ResultLine>& parameters)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    // Results without a test name are gathered under one common title instead of an empty one.
    const auto tests = grouped(parameters, [](const ResultLine& row) {
        return row.test_name.isEmpty() ? QStringLiteral("Test Results") : row.test_name;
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

std::unique_ptr<QDialog> make_report_quick_view(QWidget* parent, const ReportsService& reports, qint64 report_id)
{
    const std::optional<ReportSummary> found = reports.summary(report_id);
    if (!found) return nullptr;
    // A reference into `found`, which therefore has to stay alive until the dialog is built.
    const ReportHeader& report = found->header;

    auto dialog = std::make_unique<QDialog>(parent);
    // The number is filled in first: its digits can't hold a place marker that the second arg
    // would take for its own.
    dialog->setWindowTitle(QStringLiteral("Report #%1 — %2").arg(report_id).arg(isolated(report.test_name)));
    dialog->setFixedSize(750, 650);
    auto* layout = new QVBoxLayout(dialog.get());

    auto* summary = rich_label(summary_html(report, found->pathologist_names));
    summary->setObjectName(QStringLiteral("ReportQuickSummary"));
    // The summary keeps its own height; the results take the rest.
    summary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(summary);

    // Without result lines the single value in the report's header is shown instead.
    if (found->results.isEmpty()) {
        const QString& value = report.result_value;
        // Only a null value becomes "N/A"; an empty but non-null one shows as an empty result.
        layout->addWidget(rich_label(QStringLiteral("<p><strong>Result:</strong> %1</p>")
                                         .arg(value.isNull() ? QStringLiteral("N/A") : html(value))));
    } else {
        // The stretch of 1 gives this area the height left over by the other parts.
        layout->addWidget(results_area(found->results), 1);
    }

    const QString& remarks = report.result_text;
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
