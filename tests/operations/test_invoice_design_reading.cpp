/*
 * Puts invoice templates into a database and checks the settings map that receipt_invoice_settings
 * builds from them. Rows go in by raw SQL, which fixes the creation time and the header column, or
 * through TemplatesService, which saves a design taken from a live settings map. What is read back
 * is compared with the defaults plus the laboratory's billing details, with literals, or with the
 * live map key by key. Each case builds its own RepoDatabase, so no template carries over to the
 * next.
 */
#include "data/json_text.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/system_settings.h"
#include "operations/invoice_templates/invoice_design_keys.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/report_templates/templates_service.h"
#include "render/invoice/invoice_settings.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The creation time is passed in rather than left to the clock, because the cases depend on which
// row is older. The row is committed here, so callers can read it at once.
qint64 add_template(Db& conn, const QString& name, const QString& styling, const QString& created_at,
                    const QString& header_column = {})
{
    conn.execute(QStringLiteral("INSERT INTO invoice_templates (name, styling, header_img_path, created_at) "
                                "VALUES (?, ?, ?, ?)"),
                 {name, styling, header_column, created_at});
    conn.commit();
    // The commit inserts nothing, so this is still the id of the row above.
    return conn.last_insert_id();
}

}  // namespace

// How a stored invoice design is read back for printing receipts.
class InvoiceDesignReadingTest : public QObject {
    Q_OBJECT

private slots:
    void an_empty_design_prints_the_defaults_with_the_laboratory()
    {
        RepoDatabase db;
        update_system_settings(
            committed(db.conn()),
            {{"billing_company_name", "Sun Lab"}, {"billing_tagline", "Care"}, {"billing_address", "1 Hill Road"}});
        add_template(db.conn(), QStringLiteral("Plain"), QStringLiteral("{}"), QStringLiteral("2026-01-01 10:00:00"));
        // The billing_ settings come back under company_ keys, so billing_tagline "Care" is
        // expected as company_tagline. The whole map is compared, so an extra or missing key fails
        // as well.
        QVariantMap expected = default_invoice_settings();
        expected.insert(QStringLiteral("company_name"), QStringLiteral("Sun Lab"));
        expected.insert(QStringLiteral("company_tagline"), QStringLiteral("Care"));
        expected.insert(QStringLiteral("company_address"), QStringLiteral("1 Hill Road"));
        QCOMPARE(receipt_invoice_settings(db.conn()), expected);
    }

    void the_row_and_the_age_decide_data()
    {
        QTest::addColumn<QString>("older_header_column");
        QTest::addColumn<QString>("header");
        QTest::newRow("the styling's own header") << ""
                                                  << "/styled.png";
        // Both rows store the same styling with "/styled.png"; only the column differs, so the
        // column alone decides the header here.
        QTest::newRow("the row's column beats it") << "/column.png"
                                                   << "/column.png";
    }

    // Two templates and no default: receipts print with the older one.
    void the_row_and_the_age_decide()
    {
        QFETCH(QString, older_header_column);
        QFETCH(QString, header);
        RepoDatabase db;
        // The newer template goes in first and gets the lower id, so a read that went by id
        // instead of created_at would return #222222 and fail.
        add_template(db.conn(), QStringLiteral("Newer"), QStringLiteral(R"({"primary_color": "#222222"})"),
                     QStringLiteral("2026-02-01 10:00:00"));
        add_template(db.conn(), QStringLiteral("Older"),
                     QStringLiteral(R"({"primary_color": "#111111", "header_img_path": "/styled.png"})"),
                     QStringLiteral("2026-01-01 10:00:00"), older_header_column);
        const QVariantMap settings = receipt_invoice_settings(db.conn());
        QCOMPARE(settings.value(QStringLiteral("primary_color")).toString(), QStringLiteral("#111111"));
        QCOMPARE(settings.value(QStringLiteral("header_img_path")).toString(), header);
    }

    // What the page stores from a live design prints exactly as that design painted.
    void a_saved_design_prints_as_it_was_designed()
    {
        RepoDatabase db;
        QVariantMap live = default_invoice_settings();
        live.insert(QStringLiteral("primary_color"), QStringLiteral("#7c3aed"));
        live.insert(QStringLiteral("section_order"), QStringList{QStringLiteral("terms"), QStringLiteral("header")});
        live.insert(QStringLiteral("currency_symbol"), QStringLiteral("€"));
        const std::optional<qint64> id =
            TemplatesService(db.conn()).save_layout(TemplateKind::invoice, std::nullopt,
                                                    {.name = QStringLiteral("Violet"),
                                                     .styling = stored_invoice_design_of(live),
                                                     .header_img_path = {},
                                                     .footer_img_path = {},
                                                     .card_logo_path = {}});
        // A failed check leaves the slot here, before the empty id would be dereferenced below.
        QVERIFY(id);
        TemplatesService(db.conn()).make_default(TemplateKind::invoice, *id);
        const QVariantMap printed = receipt_invoice_settings(db.conn());
        // Both sides are turned into JSON first, so what counts is the content and not the
        // QVariant type a value has after storage. The key is the failure message, to show which
        // setting changed.
        for (const QString& key : invoice_design_keys())
            QVERIFY2(variant_to_json(printed.value(key)) == variant_to_json(live.value(key)), qPrintable(key));
        // Compared with literal strings, so the order, terms before header, is held without
        // relying on the live map or on variant_to_json.
        QCOMPARE(printed.value(QStringLiteral("section_order")).toStringList(),
                 (QStringList{QStringLiteral("terms"), QStringLiteral("header")}));
    }
};

QTEST_MAIN(InvoiceDesignReadingTest)
#include "test_invoice_design_reading.moc"
