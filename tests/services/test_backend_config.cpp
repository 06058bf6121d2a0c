// Where the backend configuration comes from, what it refuses, and the addresses it builds.
#include "core/environment.h"
#include "services/backend/backend_config.h"
#include "support/captured_log.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedVariable()
    {
        if (had_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
    bool had_;
};

QString config_path(const TempAppData& app_data)
{
    return QDir(app_data.appdata()).filePath(QStringLiteral("CorvunV2/api_config.json"));
}

// A test value for a variable: "UNSET" leaves it unset.
std::optional<QByteArray> variable(const QString& value)
{
    if (value == QLatin1String("UNSET")) return std::nullopt;
    return value.toUtf8();
}

}  // namespace

class BackendConfigTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { set_packaged(false); }

    void addresses_follow_their_precedence_data()
    {
        QTest::addColumn<QString>("file");  // "NONE": no file
        QTest::addColumn<QString>("api_variable");
        QTest::addColumn<QString>("base_url");
        QTest::addColumn<QString>("frontend_url");
        QTest::newRow("nothing set") << "NONE"
                                     << "UNSET"
                                     << ""
                                     << "";
        QTest::newRow("variable alone") << "NONE"
                                        << "https://env.corvun.test"
                                        << "https://env.corvun.test"
                                        << "";
        QTest::newRow("empty variable counts as unset") << "NONE"
                                                        << ""
                                                        << ""
                                                        << "";
        QTest::newRow("the file wins over the variable")
            << "{\"base_url\": \"https://file.corvun.test\", \"frontend_url\": \"https://app.corvun.test\"}"
            << "https://env.corvun.test"
            << "https://file.corvun.test"
            << "https://app.corvun.test";
        QTest::newRow("loopback http for a server under test") << "{\"base_url\": \"http://127.0.0.1:8000\"}"
                                                               << "UNSET"
                                                               << "http://127.0.0.1:8000"
                                                               << "";
        QTest::newRow("a file that is no JSON keeps the defaults") << "{base_url: nope"
                                                                   << "https://env.corvun.test"
                                                                   << "https://env.corvun.test"
                                                                   << "";
        QTest::newRow("a text where a number belongs keeps the default") << "{\"base_url\": 42}"
                                                                         << "UNSET"
                                                                         << ""
                                                                         << "";
    }
    void addresses_follow_their_precedence()
    {
        QFETCH(QString, file);
        QFETCH(QString, api_variable);
        QFETCH(QString, base_url);
        QFETCH(QString, frontend_url);
        TempAppData app_data;
        const ScopedVariable api("CORVUN_API_URL", variable(api_variable));
        const ScopedVariable web("CORVUN_FRONTEND_URL", std::nullopt);
        if (file != QLatin1String("NONE")) write_file(config_path(app_data), file.toUtf8());
        BackendConfig::reload();
        QCOMPARE(BackendConfig::BASE_URL(), base_url);
        QCOMPARE(BackendConfig::FRONTEND_URL(), frontend_url);
        QCOMPARE(BackendConfig::is_configured(), !base_url.isEmpty());
        QCOMPARE(BackendConfig::API_PREFIX(), QStringLiteral("/api"));
        QCOMPARE(BackendConfig::TIMEOUT(), 15.0);
        QVERIFY(QFileInfo(QDir(app_data.appdata()).filePath(QStringLiteral("CorvunV2"))).isDir());
    }

    void addresses_in_clear_are_refused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("http to another host") << "http://backend.corvun.test";
        QTest::newRow("ftp") << "ftp://127.0.0.1";
        QTest::newRow("no scheme") << "backend.corvun.test";
        QTest::newRow("user information") << "https://admin:pw@backend.corvun.test";
        QTest::newRow("query") << "https://backend.corvun.test?x=1";
        QTest::newRow("file") << "file:///etc/passwd";
    }
    void addresses_in_clear_are_refused()
    {
        QFETCH(QString, address);
        TempAppData app_data;
        const ScopedVariable api("CORVUN_API_URL", std::nullopt);
        const ScopedVariable web("CORVUN_FRONTEND_URL", address.toUtf8());
        write_file(config_path(app_data), ("{\"base_url\": \"" + address + "\"}").toUtf8());
        CapturedLog log;
        BackendConfig::reload();
        QCOMPARE(BackendConfig::BASE_URL(), QString());
        QCOMPARE(BackendConfig::FRONTEND_URL(), QString());
        QVERIFY(!BackendConfig::is_configured());
        const QString text = log.text();
        QCOMPARE(text.count(QStringLiteral("The Corvun server is not configured.")), 2);
        QVERIFY2(text.contains("The base_url \"") && text.contains("The frontend_url \""), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("pw@")));
    }

    void the_file_lays_its_members_over_the_defaults()
    {
        TempAppData app_data;
        const ScopedVariable api("CORVUN_API_URL", QByteArray("https://env.corvun.test"));
        write_file(config_path(app_data), "{\"timeout\": 30.5, \"api_prefix\": \"\", \"future_member\": [1]}");
        BackendConfig::reload();
        QCOMPARE(BackendConfig::TIMEOUT(), 30.5);
        QCOMPARE(BackendConfig::timeout_ms(), 30500);
        QCOMPARE(BackendConfig::API_PREFIX(), QString());
        QCOMPARE(BackendConfig::BASE_URL(), QStringLiteral("https://env.corvun.test"));
        QCOMPARE(BackendConfig::current().config["future_member"], Json::array({1}));
        QCOMPARE(BackendConfig::HMAC_SECRET(), QString());
        QCOMPARE(BackendConfig::TOKEN_LABEL(), BackendConfig::kShippedTokenLabel);
        QCOMPARE(BackendConfig::kShippedTokenLabel.size(), 18);
        QCOMPARE(BackendConfig::get_api_url(QStringLiteral("/x/")), QStringLiteral("https://env.corvun.test/x/"));
    }

    void api_addresses_join_base_prefix_and_endpoint_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("address");
        QTest::newRow("leading slash") << "https://b.test"
                                       << "/ai/config/"
                                       << "https://b.test/api/ai/config/";
        QTest::newRow("no leading slash") << "https://b.test"
                                          << "ai/config/"
                                          << "https://b.test/api/ai/config/";
        QTest::newRow("two leading slashes") << "https://b.test"
                                             << "//token/refresh/"
                                             << "https://b.test/api/token/refresh/";
        QTest::newRow("closing slash on the base stays") << "https://b.test/"
                                                         << "/token/"
                                                         << "https://b.test//api/token/";
        QTest::newRow("query passes through") << "https://b.test"
                                              << "desktop/poll/?a=1"
                                              << "https://b.test/api/desktop/poll/?a=1";
    }
    void api_addresses_join_base_prefix_and_endpoint()
    {
        QFETCH(QString, base);
        QFETCH(QString, endpoint);
        QFETCH(QString, address);
        TempAppData app_data;
        write_file(config_path(app_data), ("{\"base_url\": \"" + base + "\"}").toUtf8());
        BackendConfig::reload();
        QCOMPARE(BackendConfig::get_api_url(endpoint), address);
    }

    void a_production_run_without_a_key_says_so_data()
    {
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<QString>("dev_mode");
        QTest::addColumn<bool>("critical");
        QTest::newRow("packaged") << true << "UNSET" << true;
        QTest::newRow("packaged, dev mode 1") << true << "1" << false;
        QTest::newRow("packaged, dev mode true") << true << "true" << true;
        QTest::newRow("packaged, dev mode 0") << true << "0" << true;
        QTest::newRow("not packaged") << false << "UNSET" << false;
    }
    void a_production_run_without_a_key_says_so()
    {
        QFETCH(bool, packaged);
        QFETCH(QString, dev_mode);
        QFETCH(bool, critical);
        TempAppData app_data;
        const ScopedVariable dev("CORVUN_DEV_MODE", variable(dev_mode));
        write_file(config_path(app_data), "{\"base_url\": \"https://b.test\"}");
        set_packaged(packaged);
        CapturedLog log;
        BackendConfig::reload();
        QCOMPARE(BackendConfig::_is_production(), critical);
        QCOMPARE(log.text().count(QStringLiteral("[CRITICAL] src.services.api_client: SECURITY: Production build is "
                                                 "missing a valid HMAC secret!")),
                 critical ? 1 : 0);
        QCOMPARE(BackendConfig::HMAC_SECRET(), QString());
        QVERIFY(!log.text().contains(QStringLiteral("BackendConfig initialized")));
        // The key given in the file silences it.
        write_file(config_path(app_data), "{\"base_url\": \"https://b.test\", \"hmac_secret\": \"00aa\"}");
        BackendConfig::reload();
        QCOMPARE(BackendConfig::HMAC_SECRET(), QStringLiteral("00aa"));
        QCOMPARE(log.text().count(QStringLiteral("SECURITY:")), critical ? 1 : 0);
    }

    void the_token_label_keeps_its_form_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("label");
        QTest::newRow("absent") << "" << BackendConfig::kShippedTokenLabel;
        QTest::newRow("another label of the form") << ", \"token_label\": \"OtherLabsTokenKey:\""
                                                   << "OtherLabsTokenKey:";
        QTest::newRow("too short") << ", \"token_label\": \"short:\"" << BackendConfig::kShippedTokenLabel;
        QTest::newRow("no closing colon")
            << ", \"token_label\": \"CorvunSignInTokenX\"" << BackendConfig::kShippedTokenLabel;
    }
    void the_token_label_keeps_its_form()
    {
        QFETCH(QString, member);
        QFETCH(QString, label);
        TempAppData app_data;
        write_file(config_path(app_data), ("{\"base_url\": \"https://b.test\"" + member + "}").toUtf8());
        BackendConfig::reload();
        QCOMPARE(BackendConfig::TOKEN_LABEL(), label);
    }

    void without_appdata_the_platform_folder_is_used()
    {
        TempAppData app_data;
        const ScopedVariable appdata("APPDATA", std::nullopt);
        const QString expected = QDir(platform_data_dir()).filePath(QStringLiteral("CorvunV2/api_config.json"));
        QCOMPARE(BackendConfig::_get_config_path(), expected);
        QVERIFY(expected.startsWith(app_data.home()));
    }
};

QTEST_GUILESS_MAIN(BackendConfigTest)
#include "test_backend_config.moc"
