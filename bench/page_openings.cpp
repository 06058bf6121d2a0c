// Times the pages that open on a list or on cards with forms and designers behind them, on the
// benchmark database with one account signed in: from the click (the page built as the main
// window builds it, then shown) until its first paint pass ends, at the first opening.
#include "app/page_table.h"
#include "auth/auth_manager.h"
#include "auth/first_registration.h"
#include "bench_database.h"
#include "first_paint.h"

#include "data/local_db.h"
#include "permissions/guards.h"

#include <QApplication>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRounds = 5;
const QString kUsername = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Bench-pass-1");

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::unique_ptr<LocalDatabase> database = open_bench_database(argc, argv, folder);
    if (!database->get_connection().scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong())
        register_first_super_admin(database->get_connection(), QStringLiteral("Lab Admin"), kUsername, kPassword);
    AuthManager auth(*database);
    auth.login(kUsername, kPassword);
    std::printf("%s\n", qPrintable(describe_bench_database(*database, {"patients", "doctors", "users"})));
    // The pages find the account manager on an ancestor, as in the main window.
    QWidget host;
    set_auth_manager(&host, &auth);
    host.resize(1400, 900);
    host.show();
    const PageTable pages = default_page_table();
    for (const QString id : {"user_management", "settings", "report_templates", "doctors"}) {
        const auto entry = std::find_if(pages.cbegin(), pages.cend(), [&](const PageEntry& page) { return page.id == id; });
        if (entry == pages.cend()) continue;
        QList<double> times;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            const std::unique_ptr<QWidget> page(entry->make(database->get_connection(), auth));
            page->setParent(&host);
            page->resize(1400, 900);
            page->show();
            times << ms_until_painted(clock, [&](QWidget* painted) { return within(painted, page.get()); });
        }
        std::sort(times.begin(), times.end());
        std::printf("%-18s click to first paint (page built inside): median %7.2f ms  worst %7.2f ms  (target: under "
                    "100 ms)\n",
                    qPrintable(id), times.at(times.size() / 2), times.last());
    }
    return 0;
}
