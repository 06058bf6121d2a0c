// The updater's pure parts: the update script byte for byte, archive entries kept inside the
// extraction folder, the version file, the file's address and name, and the digest rule.
#include "services/backup/backup_zip.h"
#include "services/updates/app_version.h"
#include "services/updates/update_download.h"
#include "services/updates/update_install.h"
#include "services/updates/update_verification.h"
#include "support/captured_log.h"
#include "support/release_key.h"
#include "support/temp_app_data.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// Each slot calls free functions on literals or on files in its own temporary folder, so the slots
// share no state and can run in any order.
class UpdateInstallTest : public QObject {
    Q_OBJECT

private slots:
    void the_update_script_is_exactly_six_crlf_lines()
    {
        // The start command takes a first quoted argument as the window title. The empty pair of
        // quotes fills that place, so the quoted path is run as the program.
        const QString restart = restart_command(QStringLiteral("C:/Program Files/Corvun/Corvun.exe"), {});
        QCOMPARE(restart, QStringLiteral(R"(start "" "C:\Program Files\Corvun\Corvun.exe")"));
        // The order of the lines matters: wait, copy the new files over the program folder, remove
        // the extraction folder, restart, and last delete the script, whose own path is %~f0. /Y
        // keeps xcopy from stopping at an overwrite prompt.
        const QByteArray script = update_script(QStringLiteral("C:/Program Files/Corvun/update_temp"),
                                                QStringLiteral("C:/Program Files/Corvun"), restart);
        QCOMPARE(script, QByteArray("@echo off\r\n"
                                    "timeout /t 3 /nobreak >nul\r\n"
                                    "xcopy /E /Y /Q \"C:\\Program Files\\Corvun\\update_temp\\*\" "
                                    "\"C:\\Program Files\\Corvun\\\"\r\n"
                                    "rd /s /q \"C:\\Program Files\\Corvun\\update_temp\"\r\n"
                                    "start \"\" \"C:\\Program Files\\Corvun\\Corvun.exe\"\r\n"
                                    "del \"%~f0\"\r\n"));
        // Arguments are quoted one by one, so "--x y" stays a single argument despite its space.
        QCOMPARE(restart_command(QStringLiteral("D:\\dev\\python.exe"),
                                 {QStringLiteral("main.py"), QStringLiteral("--x y")}),
                 QStringLiteral(R"(start "" "D:\dev\python.exe" "main.py" "--x y")"));
    }

    void archive_entries_stay_inside_the_extraction_folder()
    {
        // Pairs of stored name and path kept. A ".." is dropped, not resolved: "lib/../../up.txt"
        // keeps "lib" and becomes "lib/up.txt". Leading slashes and drive letters go as well, and
        // a name with nothing left gives an empty path.
        const QList<QPair<QString, QString>> names{
            {"Corvun.exe", "Corvun.exe"},       {"lib/core.dll", "lib/core.dll"},
            {"../../escape.txt", "escape.txt"}, {"lib/../../up.txt", "lib/up.txt"},
            {"/etc/passwd", "etc/passwd"},      {"C:\\Windows\\evil.dll", "Windows/evil.dll"},
            {"./a/./b.txt", "a/b.txt"},         {"..", ""},
        };
        for (const auto& [entry, kept] : names) QCOMPARE(contained_entry_path(entry), kept);

        QTemporaryDir work;
        write_file(work.filePath("payload"), "bytes");
        const QString archive = work.filePath("update.zip");
        ZipWriter writer(archive);
        for (const auto& [entry, kept] : names) {
            // The archive gets the raw names, so the extraction itself has to map them. They share
            // one payload because only the resulting locations are compared.
            if (!kept.isEmpty()) writer.add_file(entry, work.filePath("payload"));
        }
        writer.close();
        const QString program = work.filePath("program");
        // Two levels below the work folder, so that "../../escape.txt", if it were followed, would
        // land in the work folder itself, where the scan below would list it.
        const QString extraction = program + QStringLiteral("/update_temp");
        extract_update_archive(archive, extraction);
        QStringList written;
        QDirIterator it(work.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) written << QDir(work.path()).relativeFilePath(it.next());
        // QDirIterator promises no order. Sorting compares character codes, which puts
        // "Corvun.exe" and "Windows" before "a".
        written.sort();
        QCOMPARE(written,
                 (QStringList{"payload", "program/update_temp/Corvun.exe", "program/update_temp/Windows/evil.dll",
                              "program/update_temp/a/b.txt", "program/update_temp/escape.txt",
                              "program/update_temp/etc/passwd", "program/update_temp/lib/core.dll",
                              "program/update_temp/lib/up.txt", "update.zip"}));

        write_file(work.filePath("not.zip"), "plain text");
        QVERIFY_THROWS_EXCEPTION(std::exception, extract_update_archive(work.filePath("not.zip"), extraction));
    }

    void the_version_file_falls_back_as_a_whole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("version.json");
        // One version file with the result expected from it; warned tells whether the fallback
        // message must be logged.
        struct Case {
            QByteArray content;  // empty: no file
            QString name;
            int code;
            bool warned;
        };
        // A missing key takes its own default without a warning, while one unusable value discards
        // the whole file: "9.9" is lost along with the code "abc". A code may be a numeric string,
        // and 216.9 is cut to 216.
        const QList<Case> cases{
            {"", "2.0.0", 200, false},
            {R"({"version_name": "2.1.0"})", "2.1.0", 200, false},
            {R"({"version_name": "2.1.5", "version_code": "215"})", "2.1.5", 215, false},
            {R"({"version_code": 216.9})", "2.0.0", 216, false},
            {R"({"version_name": "9.9", "version_code": "abc"})", "2.0.0", 200, true},
            {R"({"version_name": "9.9",)", "2.0.0", 200, true},
            {R"(["2.1.0"])", "2.0.0", 200, true},
        };
        for (const Case& item : cases) {
            // Removes the file of the previous case, so that an empty content really means no
            // file.
            QFile::remove(path);
            if (!item.content.isEmpty()) write_file(path, item.content);
            CapturedLog log;
            const AppVersion version = load_version_info(path);
            QCOMPARE(version.name, item.name);
            QCOMPARE(version.code, item.code);
            QCOMPARE(log.text().contains(QStringLiteral("Could not load version.json, using fallback: ")), item.warned);
            // A missing file must log nothing at all, not merely avoid the fallback message.
            if (item.content.isEmpty()) QVERIFY(log.text().isEmpty());
        }
    }

    void the_address_and_the_file_name_come_from_the_record()
    {
        const QString base = QStringLiteral("https://api.corvun.test");
        // An empty download_url counts as absent, so the file path is used and completed with the
        // base address. In the next check a filled download_url wins over file.
        QCOMPARE(update_address(Json{{"download_url", ""}, {"file", "/media/u.zip"}}, base),
                 std::optional<QUrl>(QUrl("https://api.corvun.test/media/u.zip")));
        QCOMPARE(update_address(Json{{"download_url", "https://cdn.test/a.exe"}, {"file", "/x"}}, base),
                 std::optional<QUrl>(QUrl("https://cdn.test/a.exe")));
        // With neither key there is no address, and the result is an empty optional.
        QVERIFY(!update_address(Json{{"version_name", "2"}}, base));

        const Json named = {{"version_name", "2.1.0"}};
        // The name comes from the last part of the path, without the query, and is kept only for a
        // lower-case .exe or .msi ending. %5C is an encoded backslash, so the last row falls back
        // to the versioned name although it ends in .exe.
        const QList<QPair<QString, QString>> names{
            {"https://cdn.test/setup.exe?v=2", "setup.exe"},
            {"https://cdn.test/Corvun.msi", "Corvun.msi"},
            {"https://cdn.test/setup.EXE", "corvun_update_2.1.0.zip"},
            {"https://cdn.test/download.php?id=7", "corvun_update_2.1.0.zip"},
            {"https://cdn.test/a%5C..%5Cb.exe", "corvun_update_2.1.0.zip"},
        };
        for (const auto& [address, name] : names) QCOMPARE(update_file_name(QUrl(address), named), name);
        QCOMPARE(update_file_name(QUrl("https://cdn.test/get"), Json::object()),
                 QStringLiteral("corvun_update_latest.zip"));
        // The version comes from the reply: it never leads the file out of its folder.
        const QString hostile = update_file_name(QUrl("https://cdn.test/get"), Json{{"version_name", "../..\\x:y"}});
        // Only the shape is checked, so the characters that replace the refused ones may change.
        QVERIFY(hostile.startsWith(QStringLiteral("corvun_update_")) && hostile.endsWith(QStringLiteral(".zip")));
        QVERIFY(!hostile.contains('/') && !hostile.contains('\\') && !hostile.contains(':') && !hostile.contains(".."));
        // ".sig" is added to the path, ahead of the query; appended to the whole address it would
        // become part of v.
        QCOMPARE(signature_address(QUrl("https://cdn.test/setup.exe?v=2")), QUrl("https://cdn.test/setup.exe.sig?v=2"));
    }

    void only_the_exact_digest_and_signature_pass()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath("empty.bin");
        write_file(empty, {});
        const QString computed = sha256_of_file(empty);
        QCOMPARE(computed, QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        QVERIFY(digest_matches(computed, computed));
        // The match is exact: upper-case hex, a "sha256:" prefix and an empty digest are each
        // refused, with no normalising first.
        QVERIFY(!digest_matches(computed.toUpper(), computed));
        QVERIFY(!digest_matches(QStringLiteral("sha256:") + computed, computed));
        QVERIFY(!digest_matches({}, computed));
        // An unreadable file throws, so no digest is returned that could be compared by mistake.
        QVERIFY_THROWS_EXCEPTION(std::exception, sha256_of_file(dir.filePath("missing.bin")));

        const ReleaseKey key;
        const QString file = dir.filePath("u.exe");
        write_file(file, "the update");
        QVERIFY(verify_signature(file, key.sign("the update"), key.public_key()).ok);
        // The signed text differs from the file in a single letter.
        QVERIFY(!verify_signature(file, key.sign("the updatE"), key.public_key()).ok);
        // A second ReleaseKey must hold a different key pair for this check to mean anything.
        QVERIFY(!verify_signature(file, key.sign("the update"), ReleaseKey().public_key()).ok);
        // An empty key fails the verification; it does not switch it off.
        QVERIFY(!verify_signature(file, key.sign("the update"), {}).ok);
        QVERIFY(!verify_signature(file, key.sign("the update").left(63), key.public_key()).ok);
        // A malformed key gives a result that is not ok, as a shortened signature does, and does
        // not throw.
        QVERIFY(!verify_signature(file, key.sign("the update"), QStringLiteral("not base64!")).ok);
    }
};

QTEST_GUILESS_MAIN(UpdateInstallTest)
#include "test_update_install.moc"
