#include "support/known_account.h"
#include "support/repo_database.h"
#include "unwired/services/app_context.h"

#include <QTest>

#include <set>

namespace {

std::set<const void*> services_of(const AppContext& context)
{
    return {&context.auth,     &context.patients, &context.tests, &context.reports,
            &context.settings, &context.stats,    &context.users};
}

}  // namespace

class TestAppContext : public QObject {
    Q_OBJECT

private slots:
    void two_contexts_stand_side_by_side()
    {
        RepoDatabase db;
        add_known_account(db.conn(), QStringLiteral("ctx_amna"), QStringLiteral("staff"), QStringLiteral("{}"));

        const AppContext first = build_context();
        AppContext second = build_context();
        std::set<const void*> all = services_of(first);
        all.merge(services_of(second));
        QCOMPARE(all.size(), size_t(14));
        QVERIFY(!first.current_user);
        QVERIFY(!second.current_user);

        // Both reach the same database through connections of their own.
        const qint64 patient = first.patients.create({{"first_name", "Asha"}, {"last_name", "Rao"}});
        QCOMPARE(second.patients.list().first().value("id").toLongLong(), patient);
        const auto user = second.auth.login(QStringLiteral("ctx_amna"), kKnownPassword);
        QVERIFY(user);
        QCOMPARE(first.users.get(user->value("id").toLongLong())->value("username").toString(),
                 QStringLiteral("ctx_amna"));

        second.current_user = user;
        second.patients = PatientService();
        QVERIFY(!first.current_user);
        QCOMPARE(second.patients.list().size(), 1);
    }

    void built_directly_without_a_user()
    {
        const AppContext context{AuthService(),     PatientService(), TestService(), ReportService(),
                                 SettingsService(), StatsService(),   UserService()};
        QVERIFY(!context.current_user);
        const AppContext signed_in{AuthService(),     PatientService(), TestService(), ReportService(),
                                   SettingsService(), StatsService(),   UserService(), Record{{"id", 1}}};
        QCOMPARE(signed_in.current_user->value("id").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppContext)
#include "test_app_context.moc"
