/*
 * Stores the lab identity, the AI choice and the update check switch through SettingsService and
 * reads them back. Each test has its own RepoDatabase. Reading on a second connection shows that a
 * store call commits by itself, and get_setting looks at the raw text beneath the service.
 */
#include "data/connection.h"
#include "data/repositories/settings.h"
#include "operations/settings/settings_service.h"
#include "support/repo_database.h"

#include <QtTest>

// The settings service over a real database file: what it stores reads back typed as written,
// committed, and what was never stored reads as the cards' defaults.
class SettingsServiceTest : public QObject {
    Q_OBJECT

private slots:
    void the_lab_identity_reads_back_as_stored()
    {
        RepoDatabase db;
        SettingsService settings(db.conn());
        // The address spans two lines and the currency sign lies outside ASCII, so both have to
        // survive storage. The empty last member is the logo, expected back as an empty string.
        const LabIdentity identity{"Rao Diagnostics", "12 MG Road\nPune", "Care you can read", "INR", "₹", {}};
        settings.store_lab_identity(identity);
        QVERIFY(!db.conn().in_transaction());
        // The second connection is a temporary that ends with this statement, so the identity is
        // kept in an object of its own.
        const LabIdentity stored = SettingsService(*db.other_connection()).lab_identity();
        // The extra parentheses stop the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE((QStringList{stored.company_name, stored.address, stored.tagline, stored.currency_name,
                              stored.currency_symbol, stored.logo}),
                 (QStringList{identity.company_name, identity.address, identity.tagline, identity.currency_name,
                              identity.currency_symbol, QString()}));
    }

    void an_unset_ai_choice_reads_as_no_ai_and_a_stored_one_as_written()
    {
        RepoDatabase db;
        // A database older than the AI settings has none of their rows.
        db.conn().execute("DELETE FROM app_settings WHERE key LIKE 'ai_%'");
        // Committed here, so the transaction check further down speaks for store_ai_choice alone.
        db.conn().commit();
        SettingsService settings(db.conn());
        // With the rows gone, the mode reads as "none", but provider and model still get defaults;
        // the key and the endpoint are empty.
        const AiChoice unset = settings.ai_choice();
        QCOMPARE((QStringList{unset.mode, unset.provider, unset.api_key, unset.model, unset.endpoint}),
                 (QStringList{"none", "openrouter", "", "gemini-2.5-flash", ""}));

        settings.store_ai_choice({"custom", "openai", "sk-lab-1", "gpt-4o", "https://ai.example/v1", {}});
        QVERIFY(!db.conn().in_transaction());
        const AiChoice stored = SettingsService(*db.other_connection()).ai_choice();
        QCOMPARE((QStringList{stored.mode, stored.provider, stored.api_key, stored.model, stored.endpoint}),
                 (QStringList{"custom", "openai", "sk-lab-1", "gpt-4o", "https://ai.example/v1"}));
        // An empty problem goes with a key that could be read back, here through a service that
        // did not store it.
        QVERIFY(stored.key_problem.isEmpty());
        // Sealed at rest: the row never holds the key in clear.
        QVERIFY(!get_setting(db.conn(), "ai_custom_api_key").value_or(QString()).contains("sk-lab-1"));
    }

    void automatic_update_checks_are_wanted_unless_turned_off()
    {
        RepoDatabase db;
        SettingsService settings(db.conn());
        // Nothing has been stored by the test yet, so this is the default.
        QVERIFY(settings.auto_update_checks_wanted());
        settings.store_auto_update_checks(false);
        // The switch is kept as the text "0" or "1", checked on another connection to prove the
        // commit.
        QCOMPARE(get_setting(*db.other_connection(), "auto_check_updates"), QStringLiteral("0"));
        QVERIFY(!settings.auto_update_checks_wanted());
        settings.store_auto_update_checks(true);
        QCOMPARE(get_setting(*db.other_connection(), "auto_check_updates"), QStringLiteral("1"));
        QVERIFY(settings.auto_update_checks_wanted());
    }
};

QTEST_MAIN(SettingsServiceTest)
#include "test_settings_service.moc"
