#pragma once

#include "data/repositories/stats_clock.h"
#include "operations/dashboard/dashboard_service.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/page_hooks.h"
#include "support/repo_database.h"
#include "support/signed_in_user.h"
#include "support/time_zone.h"
#include "ui/widgets/stat_card.h"

#include <QDateTime>
#include <QLabel>
#include <QStringList>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The window around the dashboard, noting what the page asks of it.
class RecordingHost : public QWidget, public PageHost {
public:
    RecordingHost() { new QVBoxLayout(this); }
    void open_page(const QString& page_id) override { asked << QStringLiteral("open ") + page_id; }
    void start_new_record(const QString& page_id) override { asked << QStringLiteral("new ") + page_id; }
    void rebuild_after_restore() override { asked << QStringLiteral("rebuild"); }
    QStringList asked;
};

// The UTC instant the statistics take for "now": 15 June 2026, 20:00 UTC, already 16 June in India.
inline QDateTime dashboard_now() { return QDateTime(QDate(2026, 6, 15), QTime(20, 0), QTimeZone::utc()); }

// A dashboard as the main window holds it: the program's database, a signed-in user (or none),
// a recording host window; the zone and the statistics' clock fixed.
struct DashboardDesk {
    explicit DashboardDesk(const QString& role = QStringLiteral("super_admin"),
                           const QString& permissions = QStringLiteral("{}"))
    {
        if (!role.isEmpty() && !user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        signed_in = !role.isEmpty();
    }

    Db& conn() { return db.conn(); }

    // A report stamped at the fixed "now".
    qint64 add_report_now(qint64 patient, qint64 test)
    {
        return db.add_report(patient, test, QStringLiteral("2026-06-16"),
                             dashboard_now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    // Builds the page in the host and shows it; `opener` is its advance-payment dialog.
    DashboardPage& open(DashboardPage::AdvancePaymentOpener opener = {})
    {
        page = new DashboardPage(dashboard, signed_in ? user.auth() : nullptr, std::move(opener));
        host.layout()->addWidget(page);
        host.resize(1280, 900);
        host.show();
        return *page;
    }

    // Waits until the figures asked for so far have arrived.
    void settle()
    {
        QTest::qWait(120);
        QVERIFY(QTest::qWaitFor([this] { return !page->is_loading(); }, 10000));
        QCoreApplication::processEvents();
    }

    QString value_of(const QString& page_id) const
    {
        const StatCard* card = page->cards.value(page_id);
        return card->value_lbl->isHidden() ? QString() : card->value_lbl->text();
    }

    TimeZoneForTest zone{"IST-5:30"};
    FixedStatsClock clock{dashboard_now()};
    RepoDatabase db;
    DashboardService dashboard{db.conn()};
    SignedInUser user;
    bool signed_in = false;
    RecordingHost host;
    DashboardPage* page = nullptr;
};
