// One program per data folder: a second start is refused while the first runs, and the lock of a
// program that was killed is taken over.
#include "app/application.h"
#include "core/data_folder_lock.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

namespace {

// The text is checked in two places, the error box and the standard error of a started program, so
// a change of wording in the program must be made here too.
const QString kRefusal = QStringLiteral("Corvun is already running for this data folder.");

// Every entry below `folder` with its size and modification time.
QStringList tree_of(const QString& folder)
{
    QStringList entries;
    // Hidden entries and subfolders are included, so a file written anywhere below the folder
    // changes the result.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(QDir(folder).relativeFilePath(info.filePath()))
                           .arg(info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch()));
    }
    // QDirIterator promises no order; without sorting, two listings of an unchanged folder could
    // differ.
    entries.sort();
    return entries;
}

// The lines QLockFile writes on this computer: pid, program name, host name, machine id, boot id.
QList<QByteArray> lock_lines_of_this_computer()
{
    QTemporaryDir work;
    const QString path = QDir(work.path()).filePath(QStringLiteral("probe.lock"));
    QLockFile probe(path);
    // A wait of 0 makes a single attempt. The helper returns a value, so it cannot use QVERIFY,
    // which returns without one; qFatal ends the run instead.
    if (!probe.tryLock(0)) qFatal("the probe lock was not taken");
    // The file is read while `probe` still holds the lock, because QLockFile removes it on
    // release. If the file ends in a line break, split leaves an empty last piece, and joining
    // with line breaks restores the same ending.
    return read_file(path).split('\n');
}

}  // namespace

// A DataFolderLock is seen here in three states: held_elsewhere() for a program running on this
// computer, a name in other_computer() for a lock from elsewhere, or neither when the folder was
// free or its lock stale. claim_data_folder() turns these into an error box, a question or a
// silent yes. No folder is passed to the lock, so a test makes its TempAppData first; as locals
// die in reverse order, the locks then go before the folder.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void the_lock_refuses_only_a_program_still_running_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nobody") << QStringLiteral("nobody") << false;
        QTest::newRow("a running program") << QStringLiteral("running") << true;
        QTest::newRow("a program that ended") << QStringLiteral("ended") << false;
        QTest::newRow("a program that was killed") << QStringLiteral("killed") << false;
    }

    void the_lock_refuses_only_a_program_still_running()
    {
        QFETCH(QString, holder);
        QFETCH(bool, refused);
        TempAppData data;
        // Declared outside the branches so that the "running" lock is still held when `second` is
        // made below.
        std::unique_ptr<DataFolderLock> held;
        if (holder == QLatin1String("running")) {
            held = std::make_unique<DataFolderLock>();
            QVERIFY(!held->held_elsewhere());
        } else if (holder == QLatin1String("ended")) {
            // The temporary is destroyed at the end of this statement, so the lock is taken and
            // given back before `second` tries it.
            DataFolderLock{};
        } else if (holder == QLatin1String("killed")) {
            // A real process is needed: kill() ends it without running destructors, which leaves
            // the lock file behind. The database file serves as the sign that start-up got past
            // the lock, since a refused start does not create it.
            QProcess program;
            program.start(qEnvironmentVariable("CORVUN_EXE"), {});
            QVERIFY(program.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data.db_path()), 20000);
            program.kill();
            program.waitForFinished();
            // Without a lock file left over, this row would check nothing more than the "nobody"
            // row does.
            QVERIFY(QFileInfo::exists(data_folder_lock_path()));
        }
        const DataFolderLock second;
        QCOMPARE(second.held_elsewhere(), refused);
    }

    void the_refusal_is_shown_in_an_error_box()
    {
        ShownBox shown;
        // The answer is arranged before report_second_start(), because a modal box keeps that call
        // from returning until someone closes it.
        answer_next_modal([&](QDialog* dialog) {
            shown = read_box(dialog);
            // For review by eye; not an assertion.
            QDir().mkpath(QStringLiteral("screenshots"));
            dialog->grab().save(QStringLiteral("screenshots/second_start_refused.png"));
            click_button(dialog, QStringLiteral("OK"));
        });
        report_second_start();
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QCOMPARE(shown.message, kRefusal);
    }

    void the_lock_of_another_computer_is_taken_over_on_yes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("yes") << QStringLiteral("Yes") << true;
        QTest::newRow("no") << QStringLiteral("No") << false;
    }

    // A data folder moved from a computer where Corvun crashed carries that computer's lock, which
    // no process of this computer can show to be stale.
    void the_lock_of_another_computer_is_taken_over_on_yes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, taken);
        TempAppData data;
        // Process id, program name and host name, in the order QLockFile writes them. There is no
        // machine id line, so the host name alone has to mark the lock as foreign.
        const QByteArray foreign("4242\ncorvun\nlab-desk-2\n");
        write_file(data_folder_lock_path(), foreign);
        DataFolderLock lock;
        // A foreign lock is not reported as held elsewhere; that would lead to the plain refusal,
        // and the user could never answer Yes.
        QVERIFY(!lock.held_elsewhere());
        QCOMPARE(lock.other_computer(), QStringLiteral("lab-desk-2"));

        ShownBox shown;
        answer_next_modal([&](QDialog* dialog) {
            shown = read_box(dialog);
            // For review by eye; not an assertion.
            QDir().mkpath(QStringLiteral("screenshots"));
            dialog->grab().save(QStringLiteral("screenshots/data_folder_of_another_computer.png"));
            click_button(dialog, answer);
        });
        // Yes makes the claim succeed and No makes it fail, so `taken` is both the expected result
        // and the choice of checks below.
        QCOMPARE(claim_data_folder(lock), taken);
        QCOMPARE(shown.kind, QStringLiteral("question"));
        QVERIFY2(shown.message.contains(QStringLiteral("on the computer \"lab-desk-2\"")), qPrintable(shown.message));
        if (taken) {
            QCOMPARE(lock.other_computer(), QString());
            // The folder is this program's now: another start here is refused.
            const DataFolderLock second;
            QVERIFY(second.held_elsewhere());
        } else {
            // After No the lock must be byte for byte the same, so that the next start asks the
            // question again.
            QCOMPARE(read_file(data_folder_lock_path()), foreign);
        }
    }

    void a_computer_with_the_same_name_is_told_apart_by_its_machine_id_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<bool>("asked");
        // Host name and machine id match this computer and process 1 is no running Corvun, so the
        // lock is stale and is taken over without a question.
        QTest::newRow("this computer, program gone") << QStringLiteral("this") << QStringLiteral("1") << false;
        QTest::newRow("another computer, same name") << QStringLiteral("other") << QStringLiteral("1") << true;
        // A pid of another computer says nothing about the processes here.
        QTest::newRow("another computer, a pid running here")
            << QStringLiteral("other") << QString::number(QCoreApplication::applicationPid()) << true;
    }

    // A replacement computer given the old one's name: only the machine id tells the old
    // computer's crashed program from one of this computer.
    void a_computer_with_the_same_name_is_told_apart_by_its_machine_id()
    {
        QFETCH(QString, machine);
        QFETCH(QString, pid);
        QFETCH(bool, asked);
        TempAppData data;
        // Starting from a real lock keeps host name, machine id and boot id true, so each row
        // differs only in the lines replaced below.
        QList<QByteArray> lines = lock_lines_of_this_computer();
        QVERIFY(lines.size() >= 5);
        // These two checks pin the line order before lines are replaced by index. If QLockFile
        // wrote another layout, the test would stop here and not go on with a meaningless lock.
        QCOMPARE(QString::fromUtf8(lines[2]), QSysInfo::machineHostName());
        QCOMPARE(lines[3], QSysInfo::machineUniqueId());
        lines[0] = pid.toUtf8();
        lines[1] = "corvun";
        if (machine == QLatin1String("other")) lines[3] = "0123456789abcdef0123456789abcdef";
        write_file(data_folder_lock_path(), lines.join('\n'));

        DataFolderLock lock;
        QVERIFY(!lock.held_elsewhere());
        // The name reported for the foreign lock equals this computer's own name, so callers must
        // test whether it is empty and not compare it with the local host name.
        QCOMPARE(lock.other_computer(), asked ? QSysInfo::machineHostName() : QString());
        std::shared_ptr<ShownBox> shown;
        // An answer is prepared only where a box is expected.
        if (asked) shown = answer_box(QStringLiteral("Yes"));
        QVERIFY(claim_data_folder(lock));
        if (asked) {
            QCOMPARE(shown->kind, QStringLiteral("question"));
            QVERIFY2(shown->message.contains(QStringLiteral("on the computer \"%1\"").arg(QSysInfo::machineHostName())),
                     qPrintable(shown->message));
        }
        // Whether or not a question was asked, the claim must end with `lock` really holding the
        // folder, which a further lock can confirm.
        const DataFolderLock second;
        QVERIFY(second.held_elsewhere());
    }

    void a_program_running_on_this_computer_is_still_refused()
    {
        TempAppData data;
        const DataFolderLock first;
        DataFolderLock second;
        // An empty name rules out the question, so claim_data_folder() has to take the refusal
        // path.
        QCOMPARE(second.other_computer(), QString());
        const std::shared_ptr<ShownBox> shown = answer_box();
        QVERIFY(!claim_data_folder(second));
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QCOMPARE(shown->message, kRefusal);
    }

    void a_second_program_on_the_folder_says_so_and_writes_nothing()
    {
        TempAppData data;
        // The test process itself plays the first program, so the one started below is the second.
        const DataFolderLock first;
        QVERIFY(!first.held_elsewhere());
        const QString folder = QFileInfo(data.db_path()).absolutePath();
        // Taken after `first` has its lock, so the lock file is part of both listings and does not
        // count as a change.
        const QStringList before = tree_of(data.appdata());

        QProcess second;
        second.start(qEnvironmentVariable("CORVUN_EXE"), {});
        QVERIFY(second.waitForStarted());
        QByteArray said;
        // Each poll runs the expression again, and readAllStandardError() empties the buffer it
        // reads. Adding to `said` keeps earlier pieces, so a message that arrives in two parts is
        // still found.
        QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains(kRefusal.toUtf8()), 20000);
        // Its box holds it until someone closes it.
        QVERIFY(!second.waitForFinished(300));
        second.kill();
        second.waitForFinished();
        // Modification times are compared as well, so even rewriting a file with the same content
        // would show.
        QCOMPARE(tree_of(data.appdata()), before);
        QVERIFY(!QFileInfo::exists(data.db_path()));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("logs"))));
    }
};

// The boxes are widgets, so a full QApplication is needed here.
QTEST_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
