// The seams between the program and the platform's dialogs and browser: the platform's own body
// by default, a scripted one for as long as a test installs it, and nothing in src going around them.
#include "support/scripted_seams.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Stands in for the browser: QDesktopServices hands it the links of its scheme.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> caught;

public slots:
    void open(const QUrl& url) { caught << url; }
};

class SeamsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("corvun-test"), &catcher_, "open"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("corvun-test"));
        catcher_.caught.clear();
    }

    void a_link_goes_to_the_platform()
    {
        const QUrl link(QStringLiteral("corvun-test://reports/7?lang=hi#top"));
        QVERIFY(url_opener()(link));
        QCOMPARE(catcher_.caught, QList<QUrl>{link});
    }

    void an_installed_opener_takes_the_links_until_it_goes()
    {
        const QUrl first(QStringLiteral("corvun-test://first"));
        const QUrl second(QStringLiteral("corvun-test://second"));
        {
            RecordedUrls outer;
            {
                RecordedUrls inner;
                inner.taken = false;
                QVERIFY(!url_opener()(first));
                QCOMPARE(inner.opened, QList<QUrl>{first});
            }
            QVERIFY(url_opener()(second));
            QCOMPARE(outer.opened, QList<QUrl>{second});
        }
        QVERIFY(catcher_.caught.isEmpty());
        QVERIFY(url_opener()(first));
        QCOMPARE(catcher_.caught, QList<QUrl>{first});
    }

    void scripted_dialogs_answer_and_note_the_question()
    {
        ScriptedFileDialogs files;
        files.file_answers << QStringLiteral("/keys/reset.json");
        QCOMPARE(file_chooser().open_file(nullptr, QStringLiteral("Open"), QStringLiteral("*.json")),
                 QStringLiteral("/keys/reset.json"));
        QCOMPARE(file_chooser().save_file(nullptr, QStringLiteral("Save"), QStringLiteral("a.json"), QString()),
                 QString());
        QCOMPARE(files.questions, (QList<QStringList>{{"Open", "*.json"}, {"Save", "a.json", ""}}));

        ScriptedColourDialog colours;
        colours.answers << QColor(Qt::red);
        QCOMPARE(colour_chooser()(nullptr, QColor(Qt::blue), QStringLiteral("Pick"), QString()), QColor(Qt::red));
        QVERIFY(!colour_chooser()(nullptr, QColor(Qt::blue), QString(), QString()).isValid());
        QCOMPARE(colours.questions.size(), 2);
        QCOMPARE(colours.questions.first().initial, QColor(Qt::blue));
    }

    // A direct dialog or desktop call would reach past the seams that tests script.
    void no_source_goes_around_the_seams()
    {
        const QString sources = qEnvironmentVariable("CORVUN_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY(QFileInfo(sources).isDir());
        const QStringList seams = {QStringLiteral("file_chooser.cpp"), QStringLiteral("colour_chooser.cpp"),
                                   QStringLiteral("url_opener.cpp")};
        const QRegularExpression direct(
            QStringLiteral("^\\s*#\\s*include\\s*[<\"](QFileDialog|QColorDialog|QDesktopServices)[>\"]"),
            QRegularExpression::MultilineOption);
        QStringList offenders;
        QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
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
    LinkCatcher catcher_;
};

QTEST_MAIN(SeamsTest)
#include "test_seams.moc"
