/*
 * Shows the tests of a report as one rich-text label. Setting the ids stores them, optionally
 * rebuilds the text from the service's test records, and then signals the new selection. A caller
 * that skips the rebuild has to call update_selected_count itself, or the label keeps the text of
 * the earlier ids.
 */
#include "pages/reports/read_only_test_list_widget.h"

#include "operations/reports/reports_service.h"

#include <QLabel>
#include <QVBoxLayout>

ReadOnlyTestListWidget::ReadOnlyTestListWidget(const ReportsService& reports, QWidget* parent)
    : QWidget(parent), layout(new QVBoxLayout(this)), summary_label(new QLabel(QStringLiteral("No tests selected"))),
      _reports(reports)
{
    layout->setContentsMargins(16, 12, 16, 12);
    summary_label->setWordWrap(true);
    summary_label->setTextFormat(Qt::RichText);
    summary_label->setProperty("look", QStringLiteral("report-tests-summary"));
    layout->addWidget(summary_label);
    layout->addStretch();
}

void ReadOnlyTestListWidget::set_selected_test_ids(const QList<qint64>& test_ids, bool refresh_summary)
{
    _selected_ids = test_ids;
    if (refresh_summary) update_selected_count();
    emit selection_changed(_selected_ids);
}

void ReadOnlyTestListWidget::update_selected_count()
{
    if (_selected_ids.isEmpty()) {
        summary_label->setText(QStringLiteral("No tests selected for this sample."));
        return;
    }
    // Every selected test is named, however far down the catalogue its id lies.
    QStringList names;
    // The label renders rich text, so a name such as "A<B" has to be escaped or it would be read
    // as markup.
    for (const DiagnosticTest& test : _reports.tests_of(_selected_ids)) names.append(test.name.toHtmlEscaped());
    const qsizetype count = names.size();
    // The names are put in last, so a "%1" inside a test name is not taken for a place marker.
    summary_label->setText(QStringLiteral("<b>%1 test%2 selected:</b><br/>%3")
                               .arg(count)
                               .arg(count > 1 ? QStringLiteral("s") : QString())
                               .arg(names.join(QStringLiteral(" • "))));
}
