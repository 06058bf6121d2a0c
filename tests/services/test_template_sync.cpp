// The cloud template sync on a real database file against the loopback backend: inserts,
// rewrites and removals with their counts, branding and default marks kept, one table alone, a
// failing run that changes nothing, the background run, and the thumbnail rules.
#include "fakes/fake_vendor_backend.h"
#include "services/templates/template_sync_service.h"
#include "services/templates/thumbnail_downloader.h"
#include "support/backend_client.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"
#include "support/database_snapshot.h"
#include "support/loopback_download_policy.h"
#include "support/repo_database.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <future>

namespace {

// The length is given explicitly: 8 bytes of signature and 15 of text make 23.
const QByteArray kPicture("\x89PNG\r\n\x1a\nthumbnail bytes", 23);

// A database, the loopback backend, and a sync service over both.
struct SyncDesk {
    // Members are built in the order of their declaration. The backend is declared before the
    // fixture because the fixture needs its address here.
    SyncDesk() : fixture(backend.base_url())
    {
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        backend.serve_file("/thumbs/r1.jpeg", kPicture);
        backend.serve_file("/thumbs/i1", kPicture);
        backend.serve_missing("/thumbs/missing.png");
    }

    // The pictures go into a folder beside this desk's database file. The policy passed here also
    // accepts the loopback backend, which the default policy refuses.
    std::shared_ptr<ThumbnailDownloader> thumbnails()
    {
        return std::make_shared<ThumbnailDownloader>(client.session, thumbnail_folder_beside(db.path()),
                                                     https_or_loopback);
    }
    // Each call builds a new service, so a run can rely only on what the database and the folder
    // hold. The service gets the path of the database rather than the test's connection, and its
    // client callback refers to the desk, which must therefore outlive the run.
    TemplateSyncService service(TemplateSyncService::Finished finished = {})
    {
        return TemplateSyncService(
            db.path(), [this]() -> APIClient& { return client.api; }, thumbnails(), std::move(finished));
    }
    QByteArray url(const QByteArray& path) const { return backend.base_url(QString::fromLatin1(path)).toUtf8(); }

    // Gives an empty record when there is no such row, which the tests use to show that a template
    // was not stored. The table name cannot be bound as a parameter, so it is put into the text.
    Record row(const QString& table, const QString& cloud_id)
    {
        return db.conn()
            .query_one(QStringLiteral("SELECT * FROM %1 WHERE cloud_id = ?").arg(table), {cloud_id})
            .value_or(Record{});
    }
    qint64 add_row(const QString& table, const QString& name, const QString& source, int is_default,
                   const QVariant& cloud_id = {}, int version = 0, const QString& styling = QStringLiteral("{}"))
    {
        Db& conn = db.conn();
        conn.execute(QStringLiteral("INSERT INTO %1 (name, styling, is_default, source, cloud_id, cloud_version) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(table),
                     {name, styling, is_default, source, cloud_id, version});
        const qint64 id = conn.last_insert_id();
        // Without the commit, the sync's own connection would not see the row and would find the
        // database locked.
        conn.commit();
        return id;
    }
    // The backend lists `templates`, with "{base}" standing for its own address.
    void list(QByteArray templates) { backend.list_templates(templates.replace("{base}", url(""))); }
    int thumbnail_requests(const QByteArray& path) const { return backend.requests_to("GET", path).size(); }

    RepoDatabase db;
    FakeVendorBackend backend;
    BackendFixture fixture;
    BackendClient client;
};

}  // namespace

class TemplateSyncTest : public QObject {
    Q_OBJECT

private slots:
    // Three runs share one database, each building on the rows the run before has left: a first
    // import, a rewrite after the laboratory's own edits, and a repair after a picture was
    // deleted.
    void a_first_run_inserts_and_a_second_rewrites_only_what_changed()
    {
        SyncDesk desk;
        // This local default must win over the cloud template that also claims to be the default.
        desk.add_row("report_templates", "Our own", "local", 1);
        // The listing mixes forms on purpose: a number as id, settings as an object and as a text
        // that holds JSON, and entries with next to no members. The types "Report" and "letter"
        // match neither table.
        desk.list(R"([
            {"id": "r1", "template_type": "report", "version": 1, "name": "Modern ✓", "is_default": true,
             "settings_json": {"company_name": "Cloud Lab", "accent": "teal"}, "thumbnail": "{base}/thumbs/r1.jpeg"},
            {"id": 2, "template_type": "report"},
            {"id": "i1", "template_type": "invoice", "version": 1, "is_default": true,
             "settings_json": "{\u0022paper\u0022: \u0022A4\u0022}", "thumbnail": "{base}/thumbs/i1"},
            {"id": "x", "template_type": "Report"},
            {"id": "y", "template_type": "letter"}])");

        const TemplateSyncResult first = desk.service().sync_all();
        QVERIFY2(first.errors.isEmpty(), qPrintable(first.errors.join('\n')));
        // Three rows are new: r1, 2 and i1. The entries with unknown types are passed over without
        // an error.
        QCOMPARE((QList<int>{first.new_count, first.updated, first.removed}), (QList<int>{3, 0, 0}));

        const Record r1 = desk.row("report_templates", "r1");
        QCOMPARE(r1["name"].toString(), QStringLiteral("Modern ✓"));
        // The members keep the order in which they were sent. Sorted by name, accent would come
        // first.
        QCOMPARE(r1["styling"].toString(), QStringLiteral(R"({"company_name": "Cloud Lab", "accent": "teal"})"));
        QCOMPARE(r1["source"].toString(), QStringLiteral("cloud"));
        QCOMPARE(r1["is_active"].toInt(), 1);
        // The laboratory's own default stays the only one.
        QCOMPARE(r1["is_default"].toInt(), 0);
        const QString r1_picture = r1["feature_img_path"].toString();
        // The file is named after the cloud id and takes the extension from the address.
        QCOMPARE(QFileInfo(r1_picture).fileName(), QStringLiteral("tmpl_r1.jpeg"));
        QCOMPARE(QFileInfo(r1_picture).absolutePath(), thumbnail_folder_beside(desk.db.path()));
        QCOMPARE(read_file(r1_picture), kPicture);
        const Record r2 = desk.row("report_templates", "2");
        // What the listing leaves out is filled in: this name, version 1 and empty settings.
        QCOMPARE(r2["name"].toString(), QStringLiteral("Cloud Template"));
        QCOMPARE(r2["cloud_version"].toInt(), 1);
        QCOMPARE(r2["styling"].toString(), QStringLiteral("{}"));
        QVERIFY(r2["feature_img_path"].toString().isEmpty());
        QVERIFY(r2["cloud_thumbnail_url"].isNull());
        const Record i1 = desk.row("invoice_templates", "i1");
        QCOMPARE(i1["styling"].toString(), QStringLiteral(R"({"paper": "A4"})"));
        // There is no local invoice template yet, so the cloud's claim to be the default is
        // accepted.
        QCOMPARE(i1["is_default"].toInt(), 1);
        // The address ends without an extension, so .png is used.
        QCOMPARE(QFileInfo(i1["feature_img_path"].toString()).fileName(), QStringLiteral("tmpl_i1.png"));
        QVERIFY(desk.row("report_templates", "x").isEmpty());
        QVERIFY(desk.row("report_templates", "y").isEmpty());

        // The laboratory edits the cloud invoice's branding and makes its own invoice the default.
        Db& conn = desk.db.conn();
        // The styling sets up three cases for the merge: a text that is filled in, a false and an
        // empty text.
        conn.execute(
            QStringLiteral("UPDATE invoice_templates SET is_default = 0, header_img_path = '/img/h.png', "
                           "styling = '{\"company_name\": \"My Lab\", \"show_logo\": false, "
                           "\"sig_path\": \"\"}' WHERE cloud_id = 'i1'"));
        // With such an old time in place, a rewrite of the row could not go unnoticed.
        conn.execute(
            QStringLiteral("UPDATE report_templates SET updated_at = '2000-01-01 00:00:00' "
                           "WHERE cloud_id = 'r1'"));
        conn.commit();
        desk.add_row("invoice_templates", "Our bill", "local", 1);
        // A cloud row that the next listing does not name, so the run has to retire it.
        desk.add_row("report_templates", "Withdrawn", "cloud", 0, "r3", 4);
        desk.list(R"([
            {"id": "r1", "template_type": "report", "version": 1, "name": "Renamed", "thumbnail": "{base}/thumbs/r1.jpeg"},
            {"id": 2, "template_type": "report"},
            {"id": "i1", "template_type": "invoice", "version": 2, "is_default": true, "name": "Bill v2",
             "settings_json": {"company_name": "Server Co", "show_logo": true, "primary_color": "navy",
                               "sig_path": "/server/sig.png"}, "thumbnail": "{base}/thumbs/i1"}])");

        const TemplateSyncResult second = desk.service().sync_all();
        QVERIFY(second.errors.isEmpty());
        // Updated are i1, whose version rose from 1 to 2, and the row with id 2, which has the
        // same version but no picture on disk. The one removed is r3.
        QCOMPARE((QList<int>{second.new_count, second.updated, second.removed}), (QList<int>{0, 2, 1}));
        // An equal version with its picture present: not fetched, not written.
        const Record r1_again = desk.row("report_templates", "r1");
        QCOMPARE(r1_again["name"].toString(), QStringLiteral("Modern ✓"));
        QCOMPARE(r1_again["updated_at"].toString(), QStringLiteral("2000-01-01 00:00:00"));
        // The one request dates from the first run.
        QCOMPARE(desk.thumbnail_requests("/thumbs/r1.jpeg"), 1);
        const Record i1_again = desk.row("invoice_templates", "i1");
        QCOMPARE(i1_again["name"].toString(), QStringLiteral("Bill v2"));
        // The laboratory's company name stays, while the false and the empty text give way to the
        // server's values. The header picture is carried over from its column into the styling.
        // The texts are parsed before the comparison, so the order of the members does not matter.
        QCOMPARE(json_loads(i1_again["styling"].toString()),
                 Json::parse(R"({"company_name": "My Lab", "show_logo": true, "primary_color": "navy",
                                 "sig_path": "/server/sig.png", "header_img_path": "/img/h.png"})"));
        QCOMPARE(i1_again["header_img_path"].toString(), QStringLiteral("/img/h.png"));
        // The listing claims the default again, but the laboratory's own invoice keeps it.
        QCOMPARE(i1_again["is_default"].toInt(), 0);
        QCOMPARE(desk.row("report_templates", "r3")["is_active"].toInt(), 0);

        // Its picture deleted from disk, the same row is fetched and rewritten again.
        QVERIFY(QFile::remove(r1_picture));
        const TemplateSyncResult third = desk.service().sync_all(QStringLiteral("report"));
        // Both report rows now lack a picture and are rewritten. The row r3 is already inactive
        // but is still missing from the listing, so it is counted as removed again.
        QCOMPARE((QList<int>{third.new_count, third.updated, third.removed}), (QList<int>{0, 2, 1}));
        // The new name was already listed in the run before. It is taken over only now, because
        // the row is rewritten as a whole.
        QCOMPARE(desk.row("report_templates", "r1")["name"].toString(), QStringLiteral("Renamed"));
        QVERIFY(QFileInfo::exists(r1_picture));
    }

    void one_type_leaves_the_other_table_alone()
    {
        SyncDesk desk;
        // This row is not in the listing, so a run over both tables would retire it.
        desk.add_row("invoice_templates", "Old cloud bill", "cloud", 0, "old", 1);
        // The backend lists both types although only one is asked for, so the service has to leave
        // out the invoice itself.
        desk.list(R"([{"id": "i9", "template_type": "invoice"},
                                        {"id": "r9", "template_type": "report"}])");
        const TemplateSyncResult result = desk.service().sync_all(QStringLiteral("report"));
        QCOMPARE((QList<int>{result.new_count, result.updated, result.removed}), (QList<int>{1, 0, 0}));
        QCOMPARE(desk.row("invoice_templates", "old")["is_active"].toInt(), 1);
        QVERIFY(desk.row("invoice_templates", "i9").isEmpty());
        // The type is also sent to the backend as part of the request.
        QCOMPARE(desk.backend.requests_to("GET", "/api/templates/sync/").value(0).query_value("type"),
                 QStringLiteral("report"));
    }

    void a_failing_run_changes_nothing()
    {
        SyncDesk desk;
        desk.add_row("report_templates", "Kept", "cloud", 0, "kept", 1);
        // The invoice table refuses the run's insert after the report rows were written.
        desk.db.conn().execute_script(QStringLiteral(
            "CREATE TRIGGER refuse_cloud_bill BEFORE INSERT ON invoice_templates WHEN NEW.cloud_id = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
        // Taken once, before the first failure, so that anything left behind by one run would also
        // show in the later comparisons.
        const QStringList before = database_snapshot(desk.db.conn());
        struct Case {
            QByteArray templates;
            QString error_start;
        };
        // The first case fails inside the database and the others on the listing: an entry without
        // an id, one without a type, a version sent as text, and an object in place of the list.
        // None of them names the existing row "kept", so the snapshot also shows that it was not
        // retired.
        const QList<Case> cases{
            // Written rows of the same run are taken back with it.
            {R"([{"id": "ok", "template_type": "report"}, {"id": "bad", "template_type": "invoice"}])",
             "Sync failed: refused by the test"},
            {R"([{"id": "ok", "template_type": "report"}, {"template_type": "report"}])", "Sync failed: "},
            {R"([{"id": "ok", "template_type": "report"}, {"id": "t"}])", "Sync failed: "},
            {R"([{"id": "ok", "template_type": "report", "version": "3"}])", "Sync failed: "},
            {R"({"not": "a list"})", "Sync failed: "},
        };
        for (const Case& failing : cases) {
            desk.backend.list_templates(failing.templates);
            const TemplateSyncResult result = desk.service().sync_all();
            QCOMPARE(result.errors.size(), 1);
            QVERIFY2(result.errors.first().startsWith(failing.error_start), qPrintable(result.errors.first()));
            QCOMPARE(database_snapshot(desk.db.conn()), before);
        }
        // A refusal by the server is told apart from a failing run: it starts with "API error: "
        // and carries the server's own message.
        desk.backend.route("GET", "/api/templates/sync/", LoopbackHttpServer::json(503, R"({"error": "maintenance"})"));
        const TemplateSyncResult refused = desk.service().sync_all();
        QCOMPARE(refused.errors, QStringList{QStringLiteral("API error: maintenance")});
        QCOMPARE(database_snapshot(desk.db.conn()), before);
    }

    void a_run_never_touches_a_pages_open_write()
    {
        SyncDesk desk;
        desk.list(R"([{"id": "new", "template_type": "report"}])");
        Db& shared = desk.db.conn();
        // The insert is not committed, so its transaction stays open and holds the write lock.
        shared.execute(QStringLiteral("INSERT INTO report_templates (name) VALUES ('Being typed')"));
        QVERIFY(shared.in_transaction());

        // The page holds the write lock, so the run cannot write; it fails whole.
        const TemplateSyncResult result = desk.service().sync_all();
        QCOMPARE(result.errors.size(), 1);
        // The page's transaction must still be open: the run may neither commit it nor roll it
        // back.
        QVERIFY(shared.in_transaction());
        shared.rollback();
        // Zero rows after the rollback means that the typed row was still uncommitted and that the
        // run had stored nothing of its own.
        QCOMPARE(desk.db.count(QStringLiteral("report_templates")), 0);

        // With the lock released, the same listing goes through, so the failed run left nothing in
        // the way.
        const TemplateSyncResult again = desk.service().sync_all();
        QVERIFY(again.errors.isEmpty());
        QCOMPARE(again.new_count, 1);
    }

    void an_empty_listing_retires_every_cloud_row_each_time()
    {
        SyncDesk desk;
        desk.add_row("report_templates", "A", "cloud", 0, "a", 1);
        desk.add_row("invoice_templates", "B", "cloud", 0, "b", 1);
        desk.add_row("invoice_templates", "Mine", "local", 0);
        // An object without any templates in it counts as an empty listing, not as an error.
        desk.backend.route("GET", "/api/templates/sync/", LoopbackHttpServer::json(200, "{}"));
        for (int run = 0; run < 2; ++run) {
            const TemplateSyncResult result = desk.service().sync_all();
            // The second run counts the same two rows again although they are already inactive.
            QCOMPARE(result.removed, 2);
        }
        // Only the laboratory's own invoice template is still active.
        QCOMPARE(desk.db.conn().scalar("SELECT COUNT(*) FROM invoice_templates WHERE is_active = 1").toInt(), 1);
    }

    void the_background_run_outlives_its_object()
    {
        SyncDesk desk;
        desk.list(R"([{"id": "bg", "template_type": "invoice"}])");
        // Declared outside the inner scope, because the callback uses it after the service is
        // gone.
        std::promise<TemplateSyncResult> finished;
        {
            TemplateSyncService service =
                desk.service([&finished](const TemplateSyncResult& result) { finished.set_value(result); });
            // The service is destroyed directly after this call, so the run must hold on to
            // whatever it still needs by itself.
            service.sync_in_background();
        }
        std::future<TemplateSyncResult> outcome = finished.get_future();
        // The limit makes the test fail instead of hanging if the callback never comes.
        QCOMPARE(outcome.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        QCOMPARE(outcome.get().new_count, 1);
        QCOMPARE(desk.row("invoice_templates", "bg")["source"].toString(), QStringLiteral("cloud"));
    }

    void thumbnails_are_pictures_inside_their_folder_or_nothing()
    {
        SyncDesk desk;
        desk.backend.serve_file("/thumbs/t.exe", kPicture);
        desk.backend.serve_file("/thumbs/t.JPG", kPicture);
        desk.backend.serve_file("/thumbs/t.jpg", kPicture);
        // The target exists and is a picture, so the expected empty result shows that the redirect
        // is not followed.
        desk.backend.redirect("/thumbs/moved.png", desk.url("/thumbs/t.jpg"));
        const auto downloader = desk.thumbnails();
        // Built without a policy argument, so it uses the program's default.
        const ThumbnailDownloader https_only_downloader(desk.client.session, thumbnail_folder_beside(desk.db.path()));
        const QString folder = thumbnail_folder_beside(desk.db.path());
        struct Case {
            QString url;
            QString cloud_id;
            QString file;  // empty: nothing is written
        };
        // The first five give a file. The extension is written in small letters, ignores the query
        // after the question mark, and becomes .png when it is missing or not that of a picture.
        // The ids after them hold a path separator or are empty, and the last three fail for want
        // of an address, by a 404 and by a redirect.
        const QList<Case> cases{
            {desk.url("/thumbs/t.jpg"), "c-1_A", "tmpl_c-1_A.jpg"},
            {desk.url("/thumbs/t.JPG"), "c2", "tmpl_c2.jpg"},
            {desk.url("/thumbs/t.jpg?size=large"), "c3", "tmpl_c3.jpg"},
            {desk.url("/thumbs/t.exe"), "c4", "tmpl_c4.png"},
            {desk.url("/thumbs/i1"), "c5", "tmpl_c5.png"},
            {desk.url("/thumbs/t.jpg"), "../c6", ""},
            {desk.url("/thumbs/t.jpg"), "a/b", ""},
            {desk.url("/thumbs/t.jpg"), "a\\b", ""},
            {desk.url("/thumbs/t.jpg"), "", ""},
            {"", "c7", ""},
            {desk.url("/thumbs/missing.png"), "c8", ""},
            {desk.url("/thumbs/moved.png"), "c9", ""},
        };
        CapturedLog log;
        for (const Case& item : cases) {
            const QString written = downloader->download_thumbnail(item.url, item.cloud_id);
            QCOMPARE(written, item.file.isEmpty() ? QString() : QDir(folder).filePath(item.file));
            if (!written.isEmpty()) QCOMPARE(read_file(written), kPicture);
        }
        // One file for each of the five successful cases, so the failed ones left no remains in
        // the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5);
        QVERIFY(log.text().contains(
            QStringLiteral("Failed to download thumbnail from %1: 404").arg(desk.url("/thumbs/missing.png"))));
        // The program's policy takes https:// only.
        QVERIFY(const_cast<ThumbnailDownloader&>(https_only_downloader)
                    .download_thumbnail(desk.url("/thumbs/t.jpg"), QStringLiteral("c10"))
                    .isEmpty());
        // The two requests are those for c-1_A and c3, as the query is not part of the path. The
        // refused ids, the redirect and the https-only downloader sent none.
        QCOMPARE(desk.thumbnail_requests("/thumbs/t.jpg"), 2);
    }
};

QTEST_GUILESS_MAIN(TemplateSyncTest)
#include "test_template_sync.moc"
