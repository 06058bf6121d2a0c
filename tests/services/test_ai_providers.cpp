#include "services/ai/ai_providers.h"

#include <QtTest>

class AiProvidersTest : public QObject {
    Q_OBJECT

private slots:
    void endpoints_must_be_secure_or_local_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("base");  // empty: refused
        QTest::newRow("https") << "https://llm.lab.example/v1"
                               << "https://llm.lab.example/v1";
        QTest::newRow("https in capitals, closing slash") << "HTTPS://llm.lab.example/v1/"
                                                          << "HTTPS://llm.lab.example/v1";
        QTest::newRow("closing slashes") << "https://llm.lab.example/v1//"
                                         << "https://llm.lab.example/v1";
        QTest::newRow("blanks around") << " \thttps://llm.lab.example/v1 \n"
                                       << "https://llm.lab.example/v1";
        QTest::newRow("only blanks: the public base") << "   "
                                                      << "https://api.openai.com/v1";
        QTest::newRow("loopback v4") << "http://127.0.0.1:8080/v1"
                                     << "http://127.0.0.1:8080/v1";
        QTest::newRow("loopback v4 other address") << "http://127.0.0.2/v1"
                                                   << "http://127.0.0.2/v1";
        QTest::newRow("localhost") << "http://localhost:11434/v1"
                                   << "http://localhost:11434/v1";
        QTest::newRow("loopback v6") << "http://[::1]:8080/v1"
                                     << "http://[::1]:8080/v1";
        QTest::newRow("http on the network") << "http://192.168.1.20/v1"
                                             << "";
        QTest::newRow("name made to look local") << "http://127.0.0.1.attacker.example/v1"
                                                 << "";
        QTest::newRow("localhost as a subdomain") << "http://localhost.attacker.example/v1"
                                                  << "";
        QTest::newRow("no scheme") << "llm.lab.example/v1"
                                   << "";
        QTest::newRow("other scheme") << "ws://127.0.0.1/v1"
                                      << "";
        QTest::newRow("credentials inside") << "https://me:pw@llm.lab.example/v1"
                                            << "";
        QTest::newRow("query") << "https://llm.lab.example/v1?key=x"
                               << "";
        QTest::newRow("blank inside") << "https://llm lab.example/v1"
                                      << "";
    }
    void endpoints_must_be_secure_or_local()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, base);
        const ProviderBase result = provider_base(AiProvider::OpenAi, endpoint);
        QCOMPARE(result.url, base);
        QCOMPARE(result.error.isEmpty(), !base.isEmpty());
        if (base.isEmpty()) QVERIFY(result.error.contains(endpoint.trimmed()));
    }

    void gemini_models_cannot_change_the_address_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "gemini-2.5-flash"
                               << "/models/gemini-2.5-flash:generateContent";
        QTest::newRow("slash") << "../../files/x"
                               << "/models/..%2F..%2Ffiles%2Fx:generateContent";
        QTest::newRow("fragment and query") << "pro#x?key=1"
                                            << "/models/pro%23x%3Fkey%3D1:generateContent";
    }
    void gemini_models_cannot_change_the_address()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QCOMPARE(gemini_model_path(model, QStringLiteral("generateContent")), path);
    }

    void an_empty_endpoint_takes_the_public_base_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("model");
        QTest::newRow("openai") << "openai"
                                << "https://api.openai.com/v1"
                                << "gpt-4o-mini";
        QTest::newRow("openrouter") << "OPENROUTER"
                                    << "https://openrouter.ai/api/v1"
                                    << "gpt-4o-mini";
        QTest::newRow("anthropic") << "Anthropic"
                                   << "https://api.anthropic.com/v1"
                                   << "claude-3-haiku-20240307";
        QTest::newRow("gemini") << "gemini"
                                << "https://generativelanguage.googleapis.com/v1beta"
                                << "gemini-2.5-flash";
        QTest::newRow("google") << "Google"
                                << "https://generativelanguage.googleapis.com/v1beta"
                                << "gemini-2.5-flash";
    }
    void an_empty_endpoint_takes_the_public_base()
    {
        QFETCH(QString, provider);
        QFETCH(QString, base);
        QFETCH(QString, model);
        const AiProvider kind = *provider_from_value(provider);
        QCOMPARE(provider_base(kind, QString()).url, base);
        QCOMPARE(model_for(kind, QString()), model);
        QCOMPARE(model_for(kind, QStringLiteral(" \t\n")), model);
        QCOMPARE(model_for(kind, QStringLiteral(" my model\t1 ")), QStringLiteral("mymodel1"));
    }

    void the_key_is_masked_wherever_it_stands()
    {
        const QString key = QStringLiteral("sk-123");
        QCOMPARE(mask_secret(QStringLiteral("bad sk-123, sk-123!"), key), QStringLiteral("bad ****, ****!"));
        QCOMPARE(mask_secret(QStringLiteral("nothing"), QString()), QStringLiteral("nothing"));
    }
};

QTEST_APPLESS_MAIN(AiProvidersTest)
#include "test_ai_providers.moc"
