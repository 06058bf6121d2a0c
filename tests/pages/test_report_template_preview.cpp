/*
 * Builds the template preview dialog on a served test database and reads back what its pages hold.
 * The dialog takes a design made from a record together with the database's services, and looks up
 * its report and signers while it is built, so each test stores its rows first. The checks follow
 * the data from the rows to the body sections of the pages: the report chosen, its signers, or
 * sample data where there is no report. The remaining tests cover the dialog's own frame, its
 * heading, Close button and picture, and the error shown in place of a preview.
 */
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/report_links.h"
#include "operations/report_templates/template_design.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "support/committed.h"
#include "support/program_style.h"
#include "support/served_database.h"
#include "support/shot_path.h"
#include "ui/screen_fit.h"
#include "ui/theme.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gathers the sections of one type over all pages, in page order. The pointers lead into data held
// by the dialog's pages, so they are good for as long as the dialog lives. Without a preview the
// list is empty, which is why callers check for that before they use first().
QList<const PageBodySection*> sections_of(const TemplatePreviewDialog& dialog, const QString& type)
{
    QList<const PageBodySection*> found;
    if (!dialog._preview) return found;
    for (const A4PageWidget* page : dialog._preview->pages()) {
        for (const PageBodySection& section : page->page_data().body) {
            if (section.type == type) found << &section;
        }
    }
    return found;
}

// Keeps the order of the signers, which the tests compare along with the names.
QStringList names_of(const SigningPathologists& signers)
{
    QStringList names;
    for (const SigningPathologist& signer : signers) names << signer.name;
    return names;
}

// Stores a pathologist and then overwrites created_at, so the order by age comes from the test and
// not from the clock. Rows made within one run could otherwise carry nearly equal times. The
// change is committed before any dialog reads it.
qint64 add_pathologist(RepoDatabase& db, const QString& name, bool is_default, const QString& created_at)
{
    const qint64 id = create_pathologist(committed(db.conn()), {{"name", name}, {"is_default", is_default}});
    db.conn().execute(QStringLiteral("UPDATE pathologists SET created_at = ? WHERE id = ?"), {created_at, id});
    db.conn().commit();
    return id;
}

// Gives the raw label texts, markup included, so a test can tell an escaped name from one read as
// rich text.
QStringList label_texts(const QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

}  // namespace

class ReportTemplatePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_newest_report_shows_whatever_its_date()
    {
        ServedDatabase db;
        const qint64 patient = db.add_patient(QStringLiteral("Mira"), QStringLiteral("Sen"));
        const qint64 test = db.add_test(QStringLiteral("CBC"), 250);
        db.add_report(patient, test, QStringLiteral("2026-05-30"));
        // Added last but dated four months before the first report. The preview must choose it, so
        // the order of adding decides and not the report's date.
        const qint64 newest = db.add_report(patient, test, QStringLiteral("2026-01-02"));
        TemplatePreviewDialog dialog(
            template_design_from_record(Record{{"name", "Blue"}, {"styling", R"({"notes": {"height": 70}})"}}),
            db.services);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview — Blue"));
        // Its 920 × 740, as far as the screen it opens on has room.
        QCOMPARE(dialog.size(), size_on_screen(&dialog, QSize(920, 740)).expandedTo(dialog.minimumSize()));
        QVERIFY(label_texts(dialog).contains(QStringLiteral("Template Preview — <b>Blue</b>")));
        QVERIFY(dialog._preview);
        const QList<const PageBodySection*> patients = sections_of(dialog, QStringLiteral("patient"));
        QVERIFY(!patients.isEmpty());
        // The section's report is optional and holds its id as text, hence the conversion of the
        // number.
        QCOMPARE(patients.first()->report.value().report_id, QString::number(newest));
        // Design mode off: no sample rows stand in for the report's empty results.
        const QList<const PageBodySection*> tables = sections_of(dialog, QStringLiteral("content"));
        QVERIFY(!tables.isEmpty());
        for (const PageBodySection* table : tables) {
            // The group is named after the report's test even though no results have been entered.
            QCOMPARE(table->group_name, QStringLiteral("CBC"));
            QVERIFY(table->rows.isEmpty());
        }
        // The height of 70 from the styling has to reach the preview's settings, which shows that
        // the design is applied and not just its name.
        QCOMPARE(dialog._preview->get_settings()["notes"]["height"].get<int>(), 70);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        // Close is the one button, so the preview offers nothing that could change the template.
        QCOMPARE(buttons->buttons().size(), 1);
        QCOMPARE(buttons->standardButton(buttons->buttons().first()), QDialogButtonBox::Close);
    }

    void signers_are_the_reports_own_else_every_default_one_newest_first()
    {
        ServedDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 250);
        const qint64 report = db.add_report(patient, test);
        // Two defaults, with the older one added first, so a list in order of adding would fail
        // the comparison below.
        add_pathologist(db, QStringLiteral("Dr. Old"), true, QStringLiteral("2025-01-01 10:00:00"));
        add_pathologist(db, QStringLiteral("Dr. New"), true, QStringLiteral("2026-01-01 10:00:00"));
        // The newest of the three but not a default one. It must stay out of the fallback, so
        // being newest is not enough.
        const qint64 plain =
            add_pathologist(db, QStringLiteral("Dr. Plain"), false, QStringLiteral("2026-02-01 10:00:00"));
        {
            // The report has no signers yet, so both defaults appear, the one from 2026 before the
            // one from 2025.
            TemplatePreviewDialog dialog(template_design_from_record(Record{{"name", "Blue"}}), db.services);
            const QList<const PageBodySection*> signing = sections_of(dialog, QStringLiteral("pathologist"));
            QVERIFY(!signing.isEmpty());
            QCOMPARE(names_of(signing.first()->pathologists), (QStringList{"Dr. New", "Dr. Old"}));
        }
        // Assigned after the first dialog is gone. The signers are read when a dialog is built, so
        // a second one is needed to see the change.
        assign_pathologists(committed(db.conn()), report, {plain});
        TemplatePreviewDialog dialog(template_design_from_record(Record{{"name", "Blue"}}), db.services);
        const QList<const PageBodySection*> signing = sections_of(dialog, QStringLiteral("pathologist"));
        QVERIFY(!signing.isEmpty());
        // Once the report has a signer of its own, the defaults drop out entirely and are not
        // added to the list.
        QCOMPARE(names_of(signing.first()->pathologists), QStringList{"Dr. Plain"});
    }

    // Without a report the template shows on the designer's sample patient and rows.
    void no_report_and_no_name_show_the_template_on_sample_data()
    {
        ServedDatabase db;
        TemplatePreviewDialog dialog(template_design_from_record(Record{{"styling", ""}}), db.services);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview — Template"));
        // The heading shows the missing name as an empty bold part, while the window title falls
        // back to "Template".
        QVERIFY(label_texts(dialog).contains(QStringLiteral("Template Preview — <b></b>")));
        QVERIFY(dialog._preview);
        QVERIFY(!dialog._preview->pages().isEmpty());
        const QList<const PageBodySection*> tables = sections_of(dialog, QStringLiteral("content"));
        QVERIFY(!tables.isEmpty());
        QVERIFY(!tables.first()->rows.isEmpty());
        // A section without a report is how the sample patient is told from a real one.
        for (const PageBodySection* patient : sections_of(dialog, QStringLiteral("patient"))) QVERIFY(!patient->report);
    }

    // A template with a header picture, with and without a report: the page carries the
    // template's sections as the designer shows them, and Close sits inside the dialog.
    void the_page_shows_its_sections_and_close_sits_inside_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("with_report");
        // Two themes, each without and with a report, make four rows.
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%s, no report", theme) << QString::fromLatin1(theme) << false;
            QTest::addRow("%s, a report", theme) << QString::fromLatin1(theme) << true;
        }
    }
    void the_page_shows_its_sections_and_close_sits_inside()
    {
        QFETCH(QString, theme);
        QFETCH(bool, with_report);
        // Shot as the program shows it, under the application sheet.
        style_as_the_program(theme);
        ServedDatabase db;
        if (with_report) {
            db.add_report(db.add_patient(QStringLiteral("Mira"), QStringLiteral("Sen")),
                          db.add_test(QStringLiteral("CBC"), 250), QStringLiteral("2026-05-30"));
        }
        // Declared before the dialog, so the folder and the picture in it are still there for as
        // long as the dialog may read them.
        QTemporaryDir folder;
        QImage header(800, 120, QImage::Format_RGB32);
        header.fill(QColor(30, 90, 200));
        const QString path = folder.filePath(QStringLiteral("header.png"));
        QVERIFY(header.save(path));
        const QString styling = QStringLiteral(R"({"images": {"header": {"path": "%1", "height": 100}}})").arg(path);
        TemplatePreviewDialog dialog(template_design_from_record(Record{{"name", "Blue"}, {"styling", styling}}),
                                     db.services);
        dialog.show();
        // Positions are measured further down, and a layout is not final until the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keeps the event loop running a little longer, so that layout and painting still waiting
        // are done before the measuring and the picture.
        QTest::qWait(50);

        const QList<const PageBodySection*> patients = sections_of(dialog, QStringLiteral("patient"));
        QVERIFY(!patients.isEmpty());
        const QList<const PageBodySection*> tables = sections_of(dialog, QStringLiteral("content"));
        QVERIFY(!tables.isEmpty());
        if (with_report) {
            QCOMPARE(patients.first()->report.value().first_name, QStringLiteral("Mira"));
        } else {
            // The designer's sample rows stand in for results.
            QVERIFY(!tables.first()->rows.isEmpty());
        }
        QPushButton* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        // The button's own position is relative to its parent, so it is mapped to the dialog
        // before the two are compared.
        const QRect on_dialog(close->mapTo(&dialog, QPoint(0, 0)), close->size());
        // Leaves a margin of 4 pixels on each side. In a dialog of 920 × 740 the button has to lie
        // between 4,4 and 915,735. On failure the message gives its place and size.
        QVERIFY2(dialog.rect().adjusted(4, 4, -4, -4).contains(on_dialog), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                          .arg(on_dialog.x())
                                                                                          .arg(on_dialog.y())
                                                                                          .arg(on_dialog.width())
                                                                                          .arg(on_dialog.height())));
        // A button squeezed by the layout could still lie inside the dialog, so its height is
        // checked against what it asks for.
        QVERIFY(close->height() >= close->sizeHint().height());
        // Theme and kind of data are both part of the name, so the four rows do not overwrite each
        // other's pictures.
        QVERIFY(dialog.grab().save(
            shot_path(QStringLiteral("report_template_preview_%1_%2")
                          .arg(theme, with_report ? QStringLiteral("report") : QStringLiteral("sample")))));
        // The style applies to the whole application and would otherwise carry over into the tests
        // that follow.
        drop_program_style();
    }

    void a_design_that_cannot_be_read_shows_the_error_in_place_data()
    {
        QTest::addColumn<QString>("styling");
        // Two ways to fail: text that breaks off and cannot be parsed, and valid JSON that is a
        // list where a map is needed.
        QTest::newRow("not json") << "{\"notes\": ";
        QTest::newRow("not a map") << "[\"notes\"]";
    }

    void a_design_that_cannot_be_read_shows_the_error_in_place()
    {
        QFETCH(QString, styling);
        ServedDatabase db;
        TemplatePreviewDialog dialog(template_design_from_record(Record{{"name", "<i>Odd</i>"}, {"styling", styling}}),
                                     db.services);
        // The member stays null, and the search through the children confirms that no half-built
        // preview widget was left in the dialog.
        QVERIFY(!dialog._preview);
        QVERIFY(!dialog.findChild<PaginatedPreviewWidget*>());
        QLabel* failure = nullptr;
        // The error is an ordinary label among the others, so it is found by its prefix.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Preview error:\n"))) failure = label;
        }
        QVERIFY(failure);
        // Something must follow the prefix, but the reason differs between the two data rows, so
        // its wording is not compared.
        QVERIFY(failure->text().size() > QStringLiteral("Preview error:\n").size());
        // The name is shown as text inside the bold part, never read as markup.
        QVERIFY(label_texts(dialog).contains(QStringLiteral("Template Preview — <b>&lt;i&gt;Odd&lt;/i&gt;</b>")));
        // The dialog keeps its button box, so it can still be closed in the usual way after an
        // error.
        QVERIFY(dialog.findChild<QDialogButtonBox*>());
    }
};

QTEST_MAIN(ReportTemplatePreviewTest)
#include "test_report_template_preview.moc"
