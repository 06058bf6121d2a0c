// The in-memory token pair: what it hands out, and when the access token counts as expired.
#include "services/backend/token_store.h"
#include "services/backend/wall_clock.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// The store is reached through static calls, so its state outlives a test; init() and cleanup()
// both clear it.
class TokenStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        now_ = 1'000'000.0;
        // Expiry is measured on now_ instead of real time, so a test moves an hour ahead without
        // waiting.
        set_wall_clock([this] { return now_.load(); });
        TokenStore::clear();
    }
    void cleanup()
    {
        // The hook captures this, so it must be gone before the test object is.
        set_wall_clock({});
        TokenStore::clear();
    }

    void the_access_token_is_handed_out_until_a_minute_before_its_end_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<double>("expires_in");
        QTest::addColumn<double>("later");
        QTest::addColumn<bool>("handed_out");
        QTest::newRow("fresh") << "acc" << 3600.0 << 0.0 << true;
        QTest::newRow("just before the margin") << "acc" << 3600.0 << 3539.9 << true;
        // 3600 - 3540 leaves exactly 60 seconds, which already counts as expired; the row above
        // leaves 60.1 and passes.
        QTest::newRow("at the margin") << "acc" << 3600.0 << 3540.0 << false;
        QTest::newRow("lifetime 60") << "acc" << 60.0 << 0.0 << false;
        QTest::newRow("lifetime 61") << "acc" << 61.0 << 0.0 << true;
        QTest::newRow("lifetime 0") << "acc" << 0.0 << 0.0 << false;
        QTest::newRow("negative lifetime") << "acc" << -5.0 << 0.0 << false;
        QTest::newRow("empty access token") << "" << 3600.0 << 0.0 << false;
        // Moving the clock back only lengthens the remaining time, to 103600 seconds, so the token
        // stays valid.
        QTest::newRow("clock set back") << "acc" << 3600.0 << -100000.0 << true;
    }
    void the_access_token_is_handed_out_until_a_minute_before_its_end()
    {
        QFETCH(QString, access);
        QFETCH(double, expires_in);
        QFETCH(double, later);
        QFETCH(bool, handed_out);
        TokenStore::set_tokens(access, QStringLiteral("ref"), expires_in);
        now_ = now_ + later;
        QCOMPARE(TokenStore::get_access_token(), handed_out ? access : QString());
        // The refresh token has no expiry here: it is returned in every row, even when the access
        // token is withheld.
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("ref"));
    }

    void a_new_pair_replaces_the_old_and_clear_empties_both()
    {
        QCOMPARE(TokenStore::get_access_token(), QString());
        QCOMPARE(TokenStore::get_refresh_token(), QString());
        TokenStore::set_tokens(QStringLiteral("a1"), QStringLiteral("r1"), 10);
        // With its 10 seconds the first pair would be withheld, so getting "a2" shows that the
        // expiry was replaced too. The default lifetime must exceed the 60 second margin.
        TokenStore::set_tokens(QStringLiteral("a2"), QStringLiteral("r2"));
        QCOMPARE(TokenStore::get_access_token(), QStringLiteral("a2"));
        QCOMPARE(TokenStore::get_refresh_token(), QStringLiteral("r2"));
        TokenStore::clear();
        QCOMPARE(TokenStore::get_access_token(), QString());
        QCOMPARE(TokenStore::get_refresh_token(), QString());
    }

    void readers_never_pair_a_token_with_another_expiry()
    {
        // Writers alternate a live pair and an expired one; a reader sees either whole pair.
        std::atomic<bool> done{false};
        // Counted in an atomic and compared on the main thread after the joins, as the readers run
        // outside it.
        std::atomic<int> mismatches{0};
        std::thread writer([&] {
            for (int i = 0; i < 20000; ++i) {
                if (i % 2) {
                    TokenStore::set_tokens(QStringLiteral("live"), QStringLiteral("r"), 3600);
                } else {
                    TokenStore::set_tokens(QStringLiteral("dead"), QStringLiteral("r"), 0);
                }
            }
            done = true;
        });
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r) {
            readers.emplace_back([&] {
                while (!done) {
                    const QString token = TokenStore::get_access_token();
                    // Empty is the right answer for the expired pair. "dead" could only come out
                    // if its text were combined with the expiry of "live".
                    if (!token.isEmpty() && token != QLatin1String("live")) ++mismatches;
                }
            });
        }
        // The writer sets done as its last step, so once it is joined the readers' loops come to
        // an end.
        writer.join();
        for (std::thread& reader : readers) reader.join();
        QCOMPARE(mismatches.load(), 0);
    }

private:
    // Atomic because the clock hook can read it from the writer and reader threads.
    std::atomic<double> now_{0};
};

QTEST_GUILESS_MAIN(TokenStoreTest)
#include "test_token_store.moc"
