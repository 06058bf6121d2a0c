// Times the billing page on the benchmark database, its receipts written first when the file has
// none (one paid receipt for every second patient, a line for each of the patient's reports):
// the page built and shown until its 500 newest receipts are painted, at its first opening and
// again (shown anew, reloading); then the new-receipt form, from its building until it is
// painted with its patient box filled, and opened again (reset, the box refilled); last the
// patient box's search, from the pause in the typing until the box holds what was found.
#include "bench_database.h"
#include "bench_platform.h"
#include "first_paint.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "data/repositories/billable_patients.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRounds = 5;

struct Figure {
    double first;
    double median;
};

// Runs `round` kRounds times; the first time and the median.
template <typename Round>
Figure rounds(const Round& round)
{
    QList<double> times;
    for (int index = 0; index < kRounds; ++index) times << round();
    const double first = times.first();
    std::sort(times.begin(), times.end());
    return {first, times.at(times.size() / 2)};
}

// The first paint inside `page` once its load has been shown.
double until_rows_painted(const QElapsedTimer& clock, const BillingPage* page)
{
    return ms_until_painted(clock, [page](QWidget* painted) {
        return page->table->row_count() > 0 && !page->is_loading() && within(painted, page);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    Db& shared = database->get_connection();
    ReceiptsService receipts(shared);
    add_bench_receipts(shared);
    QTextStream out(stdout);
    out << describe_bench_database(*database, {"patients", "reports", "receipts"}) << "\n";
    const auto print = [&](const QString& what, const Figure& figure) {
        out << QStringLiteral("%1: first %2 ms  median of %3 %4 ms\n")
                   .arg(what)
                   .arg(figure.first, 0, 'f', 2)
                   .arg(kRounds)
                   .arg(figure.median, 0, 'f', 2);
        out.flush();
    };

    print(QStringLiteral("billing page built until its rows are painted"), rounds([&] {
              QElapsedTimer clock;
              clock.start();
              auto page = std::make_unique<BillingPage>(receipts, QStringLiteral("billing"));
              page->resize(1300, 800);
              page->show();
              return until_rows_painted(clock, page.get());
          }));

    BillingPage page(receipts, QStringLiteral("billing"));
    page.resize(1300, 800);
    page.show();
    {
        QElapsedTimer clock;
        clock.start();
        until_rows_painted(clock, &page);
    }
    print(QStringLiteral("billing page shown again until its reloaded rows are painted"), rounds([&] {
              page.hide();
              QElapsedTimer clock;
              clock.start();
              page.show();
              page.refresh_data();
              return until_rows_painted(clock, &page);
          }));

    const auto box_filled = [](const ReceiptFormWidget* form) {
        return [form](QWidget* painted) { return form->pt_combo->count() > 1 && within(painted, form); };
    };
    print(QStringLiteral("receipt form built until painted with its patients"), rounds([&] {
              QElapsedTimer clock;
              clock.start();
              ReceiptFormWidget form(
                  receipts, [] {}, [] {});
              form.resize(1300, 800);
              form.show();
              return ms_until_painted(clock, box_filled(&form));
          }));

    ReceiptFormWidget form(
        receipts, [] {}, [] {});
    form.resize(1300, 800);
    form.show();
    print(QStringLiteral("receipt form opened again (reset) until painted"), rounds([&] {
              form.hide();
              QElapsedTimer clock;
              clock.start();
              form.reset_form();
              form.show();
              return ms_until_painted(clock, box_filled(&form));
          }));

    QLineEdit* edit = form.pt_combo->lineEdit();
    for (const QString& text :
         {QString(), QStringLiteral("Giv"), QStringLiteral("Given7"), QStringLiteral("Given99999"),
          QStringLiteral("n12 Fam"), QStringLiteral("9800001234"), QStringLiteral("zzz")}) {
        int found = 0;
        const Figure search = rounds([&] {
            edit->setText(text);
            // Every refill of the box puts in a completer of its own.
            const QCompleter* before = form.pt_combo->completer();
            QElapsedTimer clock;
            clock.start();
            emit edit->textEdited(text);
            const double ms = ms_until_painted(clock, [&](QWidget* painted) {
                return form.pt_combo->completer() != before && within(painted, &form);
            });
            found = form.pt_combo->count() - 1;
            return ms;
        });
        print(QStringLiteral("patient search \"%1\" (%2 listed), typed until shown, 300 ms pause included")
                  .arg(text)
                  .arg(found),
              search);
        print(QStringLiteral("  its query"), rounds([&] {
                  QElapsedTimer clock;
                  clock.start();
                  get_patients_from_reports(shared, text, ReceiptFormWidget::PATIENT_CHOICES);
                  return clock.nsecsElapsed() / 1e6;
              }));
    }
    return 0;
}
