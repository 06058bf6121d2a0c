// The sample form in the real main window as it opens on the front desk's screens, in both
// themes: no field, caption or button is drawn over another, the collection date reads whole,
// and a caption or placeholder that lacks room ends in "…". On the smallest screen the fields
// and the tests share the form evenly, and a picked patient reads by name.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "e2e/program_run.h"
#include "pages/samples/sample_combo_box.h"
#include "pages/samples/sample_form_widget.h"
#include "pages/samples/samples_page.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/label_fits.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "support/typed_pick.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/test_multi_select.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Every pair of shown children of one parent under `root` (root included) whose rectangles
// meet, as "a / b".
QStringList overlapping_siblings(QWidget* root)
{
    QStringList found;
    QList<QWidget*> parents{root};
    parents += root->findChildren<QWidget*>();
    for (QWidget* parent : std::as_const(parents)) {
        if (!parent->isVisible()) continue;
        QList<QWidget*> shown;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow()) shown.append(child);
        }
        for (int a = 0; a < shown.size(); ++a) {
            for (int b = a + 1; b < shown.size(); ++b) {
                if (!shown[a]->geometry().intersects(shown[b]->geometry())) continue;
                const auto name = [](const QWidget* widget) {
                    return QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                        .arg(QStringLiteral("(%1,%2 %3x%4)")
                                 .arg(widget->x())
                                 .arg(widget->y())
                                 .arg(widget->width())
                                 .arg(widget->height()));
                };
                found << name(shown[a]) + QStringLiteral(" / ") + name(shown[b]);
            }
        }
    }
    return found;
}

// The room a line edit gives its text: its contents less the few pixels of its side margins.
bool reads_whole(const QLineEdit* field, const QString& text)
{
    return field->fontMetrics().horizontalAdvance(text) + 4 <= field->contentsRect().width();
}

}  // namespace

class SampleFormOnSmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void nothing_is_drawn_over_another_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("theme");
        // As the window opens on a 1024 x 768, a 1366 x 768 and a 1920 x 1080 screen, and maximised
        // on the 1366 x 768 one.
        const QList<QSize> windows{main_window_geometry({1024, 768}).size(), main_window_geometry({1366, 768}).size(),
                                   QSize(1366, 768), main_window_geometry({1920, 1080}).size()};
        for (const QSize size : windows) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), theme) << size << QString::fromLatin1(theme);
        }
    }
    void nothing_is_drawn_over_another()
    {
        QFETCH(QSize, window);
        QFETCH(QString, theme);
        style_as_the_program(theme);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        DeskWindow desk(*user.auth(), window);
        auto* page = desk.switch_to<SamplesPage>(QStringLiteral("samples"));
        QVERIFY(page);
        page->add_sample();
        SampleFormWidget* form = page->form_widget();
        // A date whose day and month take the most room.
        form->date_input->setDate(QDate(2026, 12, 31));
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(
            shot_path(QStringLiteral("sample_form_%1x%2_%3").arg(window.width()).arg(window.height()).arg(theme))));

        const QStringList overlaps = overlapping_siblings(form->card);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        QLineEdit* date = form->date_input->findChild<QLineEdit*>();
        QVERIFY2(reads_whole(date, date->text()),
                 qPrintable(QStringLiteral("\"%1\" in %2").arg(date->text()).arg(date->contentsRect().width())));
        // A caption lacking room ends in "…"; none is cut short without it.
        for (const QLabel* caption : form->card->findChildren<QLabel*>()) {
            if (!caption->isVisible() || caption->text().isEmpty()) continue;
            QVERIFY2(shows_whole_text(caption) || caption->text().endsWith(QStringLiteral("\u2026")),
                     qPrintable(caption->text()));
        }
        // In a window 1366 wide and wider, every placeholder reads whole.
        if (window.width() < 1366) return;
        for (const QComboBox* picker :
             {static_cast<QComboBox*>(form->patient_combo), static_cast<QComboBox*>(form->doctor_combo),
              static_cast<QComboBox*>(form->collector_combo), static_cast<QComboBox*>(form->center_combo)}) {
            QLineEdit* field = picker->lineEdit();
            QVERIFY2(reads_whole(field, field->placeholderText()), qPrintable(field->placeholderText()));
        }
    }

    // In the window a 1024 x 768 screen opens: the fields' column and the tests' column take
    // halves of the form alike, a long test name giving way rather than widening its column, and
    // the patient picker is wide enough to show a picked patient's first name.
    void the_columns_share_the_smallest_window_evenly_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void the_columns_share_the_smallest_window_evenly()
    {
        QFETCH(QString, theme);
        style_as_the_program(theme);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        add_patient(conn, QStringLiteral("Anjali"), QStringLiteral("Deshpande-Kulkarni"));
        const QString long_test =
            QStringLiteral("Glycated Haemoglobin (HbA1c) with Estimated Average Glucose, Whole Blood by HPLC");
        const qint64 long_test_id = add_test(conn, long_test);
        conn.commit();
        const QSize window = main_window_geometry({1024, 768}).size();
        DeskWindow desk(*user.auth(), window);
        auto* page = desk.switch_to<SamplesPage>(QStringLiteral("samples"));
        QVERIFY(page);
        page->add_sample();
        SampleFormWidget* form = page->form_widget();
        pick_by_typing(form->patient_combo, QStringLiteral("Anjali"));
        QVERIFY(form->patient_combo->currentIndex() > 0);
        QTest::keyClicks(form->test_widget->search_input, QStringLiteral("glycated"));
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(shot_path(QStringLiteral("sample_form_picked_1024_%1").arg(theme))));

        // The left column runs from the patient picker to the "+" at the end of its row.
        int fields_right = 0;
        for (QWidget* child : form->card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->geometry().right() < form->test_widget->x())
                fields_right = std::max(fields_right, child->geometry().right());
        }
        const int fields = fields_right - form->patient_combo->x() + 1;
        const int tests = form->test_widget->width();
        QVERIFY2(std::abs(fields - tests) <= 2, qPrintable(QStringLiteral("%1 beside %2").arg(fields).arg(tests)));
        const QCheckBox* long_box = form->test_widget->checkboxes.value(long_test_id);
        QVERIFY(long_box->width() < long_box->sizeHint().width());
        QCOMPARE(long_box->toolTip(), long_test);

        QLineEdit* field = form->patient_combo->lineEdit();
        QVERIFY2(field->text().startsWith(QStringLiteral("Anjali ")), qPrintable(field->text()));
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY2(reads_whole(field, QStringLiteral("Anjali")),
                 qPrintable(QStringLiteral("\"%1\" in %2").arg(field->text()).arg(field->contentsRect().width())));
    }

    // A status of its own that an older version stored, however long, stays in its half of the
    // left column, so the tests beside keep their room.
    void an_older_status_stays_in_its_half_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("status");
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%s, listed", theme) << QString::fromLatin1(theme) << "pending";
            QTest::addRow("%s, of its own", theme) << QString::fromLatin1(theme) << "awaiting second centrifuge run";
            QTest::addRow("%s, very long", theme)
                << QString::fromLatin1(theme) << QStringLiteral("awaiting second centrifuge run ").repeated(6);
        }
    }
    void an_older_status_stays_in_its_half()
    {
        QFETCH(QString, theme);
        QFETCH(QString, status);
        style_as_the_program(theme);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        const qint64 patient = add_patient(conn, QStringLiteral("Anjali"), QStringLiteral("Deshpande-Kulkarni"));
        const qint64 sample =
            add_sample(conn, patient, QStringLiteral("SMP-2026-000123"), QStringLiteral("2026-12-31"));
        conn.execute(QStringLiteral("UPDATE samples SET status = ? WHERE id = ?"), {status, sample});
        conn.commit();
        DeskWindow desk(*user.auth(), main_window_geometry({1024, 768}).size());
        auto* page = desk.switch_to<SamplesPage>(QStringLiteral("samples"));
        QVERIFY(page);
        // The form's first showing is this edit, as when the desk opens an older sample at once.
        QVERIFY(QTest::qWaitFor([page] { return page->table->row_count() > 0; }));
        press_row_button(*page->table, 0, QStringLiteral("Edit"));
        SampleFormWidget* form = page->form_widget();
        QTest::qWait(50);
        const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QRegularExpression(QStringLiteral("[, ]+")), QStringLiteral("_"));
        QVERIFY(desk.window.grab().save(shot_path(QStringLiteral("sample_form_older_status_1024_") + tag)));
        const auto left_of = [form](const QWidget* field) { return field->mapTo(form->card, QPoint(0, 0)).x(); };
        QVERIFY2(left_of(form->status_combo) + form->status_combo->width() <= left_of(form->date_input),
                 qPrintable(QString::number(form->status_combo->width())));
    }
};

QTEST_MAIN(SampleFormOnSmallScreensTest)
#include "test_sample_form_on_small_screens.moc"
