// The seams between the program and the platform's dialogs and browser: the platform's own body
// by default, a scripted one for as long as a test installs it, and nothing in src going around them.
#include "services/url_opener.h"
#include "support/scripted_seams.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <optional>
#include <thread>

// Stands in for the browser: QDesktopServices hands it the links of its scheme.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> caught;

public slots:
    // setUrlHandler finds this method by its name "open", so it must remain a slot taking one
    // QUrl.
    void open(const QUrl& url) { caught << url; }
};

class SeamsTest : public QObject {
    Q_OBJECT

private slots:
    // Claims a scheme of the tests' own before each test, so links sent to the platform end in
    // catcher_ and start no browser.
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("corvun-test"), &catcher_, "open"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("corvun-test"));
        catcher_.caught.clear();
    }

    void a_link_goes_to_the_platform()
    {
        // The query and the fragment are there to show that the link arrives whole.
        const QUrl link(QStringLiteral("corvun-test://reports/7?lang=hi#top"));
        QVERIFY(url_opener()(link));
        QCOMPARE(catcher_.caught, QList<QUrl>{link});
    }

    void an_installed_opener_takes_the_links_until_it_goes()
    {
        const QUrl first(QStringLiteral("corvun-test://first"));
        const QUrl second(QStringLiteral("corvun-test://second"));
        {
            // Recorders nest. While `inner` lives it takes the links; its end brings back `outer`,
            // not the platform, so `second` lands in `outer`.
            RecordedUrls outer;
            {
                RecordedUrls inner;
                // `taken` is the answer the opener gives. A refused link is still recorded.
                inner.taken = false;
                QVERIFY(!url_opener()(first));
                QCOMPARE(inner.opened, QList<QUrl>{first});
            }
            QVERIFY(url_opener()(second));
            QCOMPARE(outer.opened, QList<QUrl>{second});
        }
        // Nothing reached the platform while a recorder was installed. With both gone, the next
        // link does.
        QVERIFY(catcher_.caught.isEmpty());
        QVERIFY(url_opener()(first));
        QCOMPARE(catcher_.caught, QList<QUrl>{first});
    }

    // A background service (the Drive connection) learns whether the platform took its link.
    void a_worker_hears_the_platform_answer_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << true;
        QTest::newRow("no browser") << false;
    }
    void a_worker_hears_the_platform_answer()
    {
        QFETCH(bool, taken);
        register_url_opener_for_services();
        RecordedUrls browser;
        browser.taken = taken;
        const QUrl link(QStringLiteral("corvun-test://drive/connect"));
        // Optional, so that "never answered" differs from the answer false. The worker writes it,
        // and it is read only after the join.
        std::optional<bool> answer;
        std::thread worker([&answer, &link] { answer = program_url_opener()->open_url(link); });
        // Keeps this thread's event loop running, so that a call handed over by the worker can be
        // carried out here. A join processes no events, so it comes only after the link has
        // arrived.
        QTRY_COMPARE(browser.opened, QList<QUrl>{link});
        worker.join();
        QCOMPARE(answer, std::optional<bool>(taken));
    }

    void scripted_dialogs_answer_and_note_the_question()
    {
        ScriptedFileDialogs files;
        // One answer for two dialogs: open_file uses it up, and save_file then returns the empty
        // string, as a cancelled dialog would.
        files.file_answers << QStringLiteral("/keys/reset.json");
        QCOMPARE(file_chooser().open_file(nullptr, QStringLiteral("Open"), QStringLiteral("*.json")),
                 QStringLiteral("/keys/reset.json"));
        QCOMPARE(file_chooser().save_file(nullptr, QStringLiteral("Save"), QStringLiteral("a.json"), QString()),
                 QString());
        QCOMPARE(files.questions, (QList<QStringList>{{"Open", "*.json"}, {"Save", "a.json", ""}}));

        ScriptedColourDialog colours;
        colours.answers << QColor(Qt::red);
        QCOMPARE(colour_chooser()(nullptr, QColor(Qt::blue), QStringLiteral("Pick"), QString()), QColor(Qt::red));
        // The single answer is spent, so the chooser returns an invalid colour, which is how
        // QColorDialog reports a cancel.
        QVERIFY(!colour_chooser()(nullptr, QColor(Qt::blue), QString(), QString()).isValid());
        QCOMPARE(colours.questions.size(), 2);
        QCOMPARE(colours.questions.first().initial, QColor(Qt::blue));
    }

    // The sign-in windows give every widget a pale gradient; the file dialog opened over them
    // keeps the program's buttons, readable text on the button colour.
    void the_platform_file_dialog_keeps_the_program_look()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
        QWidget window;
        // A style sheet on a window also applies to its children, including dialogs opened with it
        // as parent. That is the influence the button has to withstand.
        window.setStyleSheet(
            QStringLiteral("QWidget { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                           "stop:0 #F4F7FB, stop:1 #FFFFFF); }"));
        window.show();
        // Each starts at the opposite end, so the first pixel sets both. If nothing is measured,
        // the difference is 0 - 255 = -255 and the last check fails.
        int lightest = 0;
        int darkest = 255;
        // Queued before save_file blocks; it fires inside the dialog's own event loop. The locals
        // captured by reference outlive it, because save_file returns only after the reject below.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::qWait(50);
            const auto* box = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(box);
            const QImage face = box->button(QDialogButtonBox::Save)->grab().toImage();
            // Reads the middle half of the height and stays 4 pixels off the sides, away from the
            // border. A face 32 high is read from row 8 to row 23.
            for (int y = face.height() / 4; y < face.height() * 3 / 4; ++y)
                for (int x = 4; x < face.width() - 4; ++x) {
                    lightest = std::max(lightest, qGray(face.pixel(x, y)));
                    darkest = std::min(darkest, qGray(face.pixel(x, y)));
                }
            dialog->reject();
        });
        QCOMPARE(file_chooser().save_file(&window, QStringLiteral("Save Reset Key"), QStringLiteral("a_reset_key.json"),
                                          QStringLiteral("JSON Files (*.json)")),
                 QString());
        // Readable text needs a wide span of greys: 30 on 200 gives 170 and passes, 255 on 240
        // gives 15 and fails.
        QVERIFY2(lightest - darkest > 120, qPrintable(QStringLiteral("%1 to %2").arg(darkest).arg(lightest)));
    }

    // A direct dialog or desktop call would reach past the seams that tests script.
    void no_source_goes_around_the_seams()
    {
        const QString sources = qEnvironmentVariable("CORVUN_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY(QFileInfo(sources).isDir());
        const QStringList seams = {QStringLiteral("file_chooser.cpp"), QStringLiteral("colour_chooser.cpp"),
                                   QStringLiteral("url_opener.cpp")};
        // MultilineOption lets ^ match at every line start, so an include is found anywhere in the
        // file, while one behind // is not.
        const QRegularExpression direct(
            QStringLiteral("^\\s*#\\s*include\\s*[<\"](QFileDialog|QColorDialog|QDesktopServices)[>\"]"),
            QRegularExpression::MultilineOption);
        QStringList offenders;
        QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // Counts the files visited, so that a walk which finds none cannot pass as "no offenders".
        int seen = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            ++seen;
            if (seams.contains(QFileInfo(path).fileName())) continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (direct.match(QString::fromUtf8(file.readAll())).hasMatch()) offenders << path.mid(sources.size() + 1);
        }
        QVERIFY(seen > 0);
        QCOMPARE(offenders, QStringList());
    }

private:
    // A member, because the handler is registered by pointer and has to live from init to cleanup.
    LinkCatcher catcher_;
};

QTEST_MAIN(SeamsTest)
#include "test_seams.moc"
