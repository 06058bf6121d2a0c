/*
 * Feeds unusable and usable files to the picture check, and to the saves that take a picture for a
 * signature, collector, lab logo or template, then looks at what reached the database and the
 * uploads folder. Each test writes its file into a temporary application data folder, asks
 * picture_refusal() or runs a save or copy, and reads the columns and files back. A refusal from
 * the check is an optional message; from a save it is a thrown DataError. Every data row builds
 * its own TempAppData, and its own database where records are needed, so rows share no state and
 * can run in any order.
 */
#include "core/errors.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "operations/pathologists/pathologist_store.h"
#include "operations/report_templates/templates_service.h"
#include "operations/sample_collectors/collector_store.h"
#include "operations/settings/lab_identity.h"
#include "operations/uploads/pending_copies.h"
#include "operations/uploads/picked_picture.h"
#include "support/committed.h"
#include "support/picture_bytes.h"
#include "support/repo_database.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

namespace {

// Fills whole 32-bit words, so a size that is no multiple of 4 is rounded down: 10 gives 2 words,
// or 8 bytes. The 50 MB asked for below is 13,107,200 words exactly.
QByteArray random_bytes(qint64 size)
{
    QList<quint32> words(size / 4);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator(78).fillRange(words.data(), words.size());
    // This QByteArray constructor makes a deep copy, so the result outlives the word list.
    return QByteArray(reinterpret_cast<const char*>(words.constData()), words.size() * 4);
}

// The hostile files a picker may be handed, and a picture under a name that is no picture's.
QString hostile_file(const QString& folder, const QString& kind)
{
    // This file is both too large and unreadable as a picture. The test expects the size message,
    // so the size refusal has to win over the "not a picture" one.
    if (kind == "50 MB of random bytes") {
        const QString path = folder + "/scan.png";
        write_file(path, random_bytes(50LL * 1024 * 1024));
        return path;
    }
    if (kind == "text named .png") {
        const QString path = folder + "/signature.png";
        write_file(path, "This is no picture.\n");
        return path;
    }
    // Any kind not matched above ends here, so "shell script" does, but so would a misspelt kind.
    // The strings must match the data rows exactly.
    const QString path = folder + "/install.sh";
    write_file(path, "#!/bin/sh\nrm -rf \"$HOME\"\n");
    return path;
}

// Lists files at any depth with uploads_root() as their prefix. Empty folders do not count, so a
// save may create its folder and still pass. The order is unspecified, which is enough for callers
// that expect no file or one.
QStringList uploaded_files()
{
    QStringList files;
    QDirIterator it(uploads_root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

}  // namespace

// A picked picture is taken only when Qt reads it as one within its picker's limit, and is
// stored under its own format's extension; everything else is refused and nothing is copied.
class PickedPictureTest : public QObject {
    Q_OBJECT

private slots:
    void hostile_files_are_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        // The size message does not name the file, so it has no %1; the other two are completed
        // with the path once the file exists.
        QTest::newRow("50 MB of random bytes") << "50 MB of random bytes"
                                               << "The picture must be under 5MB.";
        QTest::newRow("text named .png") << "text named .png"
                                         << "\"%1\" is not a picture that can be read.";
        QTest::newRow("shell script") << "shell script"
                                      << "\"%1\" is not a picture that can be read.";
    }
    void hostile_files_are_refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        TempAppData app_data;
        const QString path = hostile_file(app_data.root(), kind);
        // Calling arg() on a text without a placeholder makes Qt print a warning, so the size
        // message is used as it stands.
        const QString expected = refusal.contains("%1") ? refusal.arg(QDir::toNativeSeparators(path)) : refusal;
        QCOMPARE(picture_refusal(path, kPictureLimitBytes), std::optional<QString>(expected));

        RepoDatabase db;
        db.conn().execute("INSERT INTO report_templates (name) VALUES ('Classic')");
        // Read before the next insert, which would replace the connection's last id.
        const qint64 report_layout = db.conn().last_insert_id();
        db.conn().execute("INSERT INTO invoice_templates (name) VALUES ('Plain')");
        const qint64 invoice_layout = db.conn().last_insert_id();
        // Committed so that both layouts outlast a rollback by a failing save; the counts at the
        // end expect to find them.
        db.conn().commit();
        // The saves are held as functions so that the loop can run each inside the same try block.
        // They capture path, the database and the ids by reference, which holds because they run
        // before this function returns.
        const QList<std::pair<QString, std::function<void()>>> saves{
            {"signature",
             [&] {
                 // Local to the save: when the store throws, this object is destroyed during
                 // unwinding, before the catch block runs, and keep() is not called on it.
                 PendingCopies copies;
                 store_pathologist(committed(db.conn()), {{"name", "Dr. Rao"}, {"signature", path}}, QVariant(),
                                   copies);
             }},
            {"collector photo",
             [&] {
                 PendingCopies copies;
                 store_sample_collector(committed(db.conn()), {{"first_name", "Ravi"}, {"photo_path", path}},
                                        QVariant(), copies);
             }},
            {"collector ID card",
             [&] {
                 PendingCopies copies;
                 store_sample_collector(committed(db.conn()), {{"first_name", "Ravi"}, {"id_card_path", path}},
                                        QVariant(), copies);
             }},
            {"logo",
             [&] {
                 LabIdentity identity;
                 identity.company_name = "Lab";
                 identity.logo = path;
                 PendingCopies copies;
                 store_lab_identity(committed(db.conn()), identity, copies);
             }},
            {"report template header",
             [&] {
                 ImageSettingsResult settings;
                 settings.header_img_path = path;
                 // Unlike the stores above, this call gets the plain connection and no
                 // PendingCopies. Only one image path is set per entry, so a refusal can be traced
                 // to that picture.
                 TemplatesService(db.conn()).apply_images(TemplateKind::report, report_layout, settings);
             }},
            {"report template footer",
             [&] {
                 ImageSettingsResult settings;
                 settings.footer_img_path = path;
                 TemplatesService(db.conn()).apply_images(TemplateKind::report, report_layout, settings);
             }},
            {"invoice template header",
             [&] {
                 ImageSettingsResult settings;
                 settings.header_img_path = path;
                 TemplatesService(db.conn()).apply_images(TemplateKind::invoice, invoice_layout, settings);
             }},
            {"invoice template signature",
             [&] {
                 ImageSettingsResult settings;
                 settings.sig_path = path;
                 TemplatesService(db.conn()).apply_images(TemplateKind::invoice, invoice_layout, settings);
             }},
        };
        for (const auto& [what, save] : saves) {
            try {
                save();
                // QFAIL returns from the test function, so the first save that accepts the file
                // ends this row and the later saves are not tried.
                QFAIL(qPrintable(what + " was taken"));
            } catch (const DataError& error) {
                // Only a fragment is compared because the limit quoted can differ by picker: 5MB
                // in the general message, 2MB in the logo's. "MB" fits both.
                QVERIFY2(error.message().contains(kind == "50 MB of random bytes" ? QStringLiteral("MB")
                                                                                  : QStringLiteral("not a picture")),
                         qPrintable(what + ": " + error.message()));
            }
            // A refused save must not leave a transaction open, or the next save in the list would
            // run inside it.
            QVERIFY(!db.conn().in_transaction());
        }
        QCOMPARE(uploaded_files(), QStringList());
        // Counts cannot be negative, so a sum of 0 means both tables are empty.
        QCOMPARE(db.count("pathologists") + db.count("sample_collectors"), 0);
        QVERIFY(db.conn().scalar("SELECT billing_logo_path FROM system_settings").isNull());
        for (const char* table : {"report_templates", "invoice_templates"}) {
            // A count of 1 shows two things: the layout inserted above still exists, and no save
            // changed its image paths or styling. The table name is put in with arg() because SQL
            // cannot bind an identifier.
            QCOMPARE(db.conn()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE header_img_path IS NULL AND "
                                                "footer_img_path IS NULL AND styling = '{}'")
                                     .arg(QLatin1String(table)))
                         .toInt(),
                     1);
        }
    }

    // A file already among the collectors' uploads is stored by its path, once it passes the same
    // check: a script put there is neither photo nor ID card, for a new collector or an edit.
    void a_file_already_among_the_collectors_uploads_is_checked_data()
    {
        // The content alone varies the verdict for a field, since each row is written to the same
        // .png path. The PDF appears twice because the field matters too: refused as a photo,
        // taken as an ID card.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("taken");
        const QByteArray script = "#!/bin/sh\nrm -rf \"$HOME\"\n";
        const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
        QTest::newRow("script as photo") << script << "photo_path" << false;
        QTest::newRow("script as ID card") << script << "id_card_path" << false;
        QTest::newRow("text as photo") << QByteArray("This is no picture.\n") << "photo_path" << false;
        QTest::newRow("PDF as photo") << pdf << "photo_path" << false;
        QTest::newRow("picture as photo") << picture_bytes(QSize(20, 20)) << "photo_path" << true;
        QTest::newRow("PDF as ID card") << pdf << "id_card_path" << true;
    }
    void a_file_already_among_the_collectors_uploads_is_checked()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QFETCH(bool, taken);
        TempAppData app_data;
        RepoDatabase db;
        const QString stored_path = "uploads/collectors/photo_0badf00d.png";
        QVERIFY(QDir().mkpath(uploads_dir("collectors")));
        write_file(resolve_stored_path(stored_path), content);
        PendingCopies none;
        // A collector without pictures, stored first so that the edit below has a record to change
        // and its picture column starts as NULL.
        const qint64 kept = *store_sample_collector(committed(db.conn()), {{"first_name", "Ravi"}}, QVariant(), none);
        const QVariantMap data{{"first_name", "Ravi"}, {field, stored_path}};
        // An invalid QVariant stores a new collector; the second pass edits the kept one with the
        // same data.
        for (const QVariant& record_id : {QVariant(), QVariant(kept)}) {
            try {
                PendingCopies copies;
                const std::optional<qint64> id = store_sample_collector(committed(db.conn()), data, record_id, copies);
                // Reached only when the store returns; a refusal throws past it.
                copies.keep();
                QVERIFY2(taken, "a file the picker refuses was stored");
                QCOMPARE(
                    db.conn().scalar(QStringLiteral("SELECT %1 FROM sample_collectors WHERE id = ?").arg(field), {*id}),
                    QVariant(stored_path));
            } catch (const DataError& error) {
                QVERIFY2(!taken, qPrintable(error.message()));
                QVERIFY2(error.message().startsWith("Cannot save the ") && error.message().contains("not a picture"),
                         qPrintable(error.message()));
            }
            QVERIFY(!db.conn().in_transaction());
        }
        // Taken: the kept collector plus the new one make 2, as the edit adds no row. Refused:
        // only the kept one remains.
        QCOMPARE(db.count("sample_collectors"), taken ? 2 : 1);
        if (!taken) {
            QVERIFY(db.conn()
                        .scalar(QStringLiteral("SELECT %1 FROM sample_collectors WHERE id = ?").arg(field), {kept})
                        .isNull());
        }
        // Holds for both verdicts: an accepted file is not copied again under another name, and a
        // refused one is not deleted.
        QCOMPARE(uploaded_files(), QStringList{resolve_stored_path(stored_path)});
    }

    void a_picture_is_stored_under_its_own_format_data()
    {
        // Every row holds the same PNG content, so the stored extension must come from the
        // content: stamp.sh and stamp.jpg both end up as .png.
        QTest::addColumn<QString>("name");
        QTest::newRow("named as it is") << "stamp.png";
        QTest::newRow("named as a script") << "stamp.sh";
        QTest::newRow("named as another format") << "stamp.jpg";
        QTest::newRow("no extension") << "stamp";
    }
    void a_picture_is_stored_under_its_own_format()
    {
        QFETCH(QString, name);
        TempAppData app_data;
        const QString path = app_data.root() + "/" + name;
        write_file(path, picture_bytes(QSize(40, 20)));
        QCOMPARE(picture_refusal(path, kPictureLimitBytes), std::nullopt);
        const QString stored = copy_picture_into_uploads(path, "signatures", "signature", kPictureLimitBytes);
        QVERIFY2(stored.startsWith("uploads/signatures/signature_") && stored.endsWith(".png"), qPrintable(stored));
        // The stored file must equal the picked one byte for byte, so the picture is copied and
        // not encoded again.
        QCOMPARE(read_file(resolve_stored_path(stored)), read_file(path));
    }

    void the_limit_is_the_pickers_data()
    {
        QTest::addColumn<qint64>("padding");  // bytes of the file beyond the limit
        QTest::addColumn<bool>("taken");
        // The limit is inclusive: a file of exactly kLogoLimitBytes is taken and one byte more is
        // refused.
        QTest::newRow("exactly the limit") << qint64(0) << true;
        QTest::newRow("a byte over") << qint64(1) << false;
    }
    void the_limit_is_the_pickers()
    {
        QFETCH(qint64, padding);
        QFETCH(bool, taken);
        TempAppData app_data;
        const QString path = app_data.root() + "/logo.png";
        // The filler is the limit less the picture's own size, plus the padding. With a 100-byte
        // picture that is limit - 100 + padding, so the file comes to limit + padding whatever the
        // picture's size.
        const QByteArray picture = picture_bytes(QSize(30, 30));
        // A PNG ignores what follows its end, so the file grows to the size asked for.
        write_file(path, picture + QByteArray(kLogoLimitBytes - picture.size() + padding, '\0'));
        // The third argument replaces the default size message, which the first test sees as
        // "under 5MB".
        const std::optional<QString> refusal =
            picture_refusal(path, kLogoLimitBytes, "Logo file size must be under 2MB.");
        QCOMPARE(!refusal.has_value(), taken);
        // Dereferenced only for a refused row, after the comparison above has shown that a message
        // is present.
        if (!taken) QCOMPARE(*refusal, QStringLiteral("Logo file size must be under 2MB."));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include follows because a Q_OBJECT
// class defined in a .cpp file needs its generated code compiled in here.
QTEST_GUILESS_MAIN(PickedPictureTest)
#include "test_picked_picture.moc"
