/*
 * Fills each report section editor and one form dialog with sample content and saves a picture of
 * each, once per theme. A row of editors() sets the theme and the application styles first. Each
 * editor block then wraps a new section in a frame through framed(), loads its content and passes
 * the frame to shoot(), which shows, grabs and saves it; the dialog goes to shoot() directly. The
 * checks cover that windows appear and pictures are written, so a changed look does not fail the
 * run.
 */
#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/culture_section.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/diagnostic_tests/report_type_sections/graded_section.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/parameter_row_lines.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "unwired/ui/widgets/forms/form_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QVBoxLayout>
#include <QtTest>

// Pictures of the editors and the form dialog in both themes, for review: written into the
// build folder's screenshots/, never compared.
class SectionScreenshotsTest : public QObject {
    Q_OBJECT

private:
    // A failed QVERIFY returns from this function only. The test is then marked failed, but
    // editors() goes on and still tries the remaining pictures.
    void shoot(QWidget& widget, const QString& name)
    {
        // Changing a window flag hides a widget that is already visible. The form dialog arrives
        // here shown, so the show() below is needed for it as well as for the frames.
        widget.setWindowFlag(Qt::FramelessWindowHint);
        // The hint is read after the content is in, so the height follows the number of rows while
        // the width stays the same in every picture.
        widget.resize(760, widget.sizeHint().height());
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Runs the event loop a little longer, so that layout and paint events still queued after
        // the window appears are handled before the grab.
        QTest::qWait(20);
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        // mkpath also succeeds when the folder is already there, so every call can run it.
        QDir().mkpath(folder);
        const QPixmap picture = widget.grab();
        QVERIFY(!picture.isNull());
        // The theme name is part of the file name, so the second row does not overwrite the first:
        // with a theme named dark, graded is saved as graded_dark.png.
        QVERIFY(picture.save(folder + QLatin1Char('/') + name + QLatin1Char('_') + current_theme.name
                             + QStringLiteral(".png")));
    }

    // Works for any section widget. Adding the section to the layout makes the frame its parent,
    // so the frame deletes it; that is why callers create sections with new and keep the frame on
    // the stack.
    template <typename Section>
    void framed(Section& section, QWidget& frame)
    {
        // Scoped to the frame, as the dialog's surface is: a bare background would paint over every
        // editor's own look from the application sheet.
        frame.setObjectName(QStringLiteral("SectionShotFrame"));
        frame.setStyleSheet(QStringLiteral("#SectionShotFrame { background: %1; }").arg(current_theme.bg_surface));
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(&section);
    }

private slots:
    void editors_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }

    void editors()
    {
        QFETCH(QString, theme);
        // The theme has to be set before any block runs, because framed() reads the surface colour
        // from current_theme and shoot() reads its name.
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);

        {
            QWidget frame;
            auto* section = new PosNegSection;
            framed(*section, frame);
            section->add_row(test_parameter_from_line(QStringLiteral("HIV I & II|Non-Reactive||ELISA|")));
            section->add_row(test_parameter_from_line(QStringLiteral("HBsAg|Negative||Card|")));
            // A row added without a parameter puts an empty entry below the two filled ones in the
            // picture.
            section->add_row();
            shoot(frame, QStringLiteral("pos_neg"));
        }
        {
            QWidget frame;
            auto* section = new TitrationSection;
            framed(*section, frame);
            section->load_config(json_loads(
                QStringLiteral(R"({"antigens": ["Salmonella Typhi O", "Salmonella Typhi H", "Paratyphi AH"]})")));
            // Row 1, third combo: one positive cell among negative ones, so both looks are in the
            // picture. The document above lists no dilutions, which leaves the starting columns in
            // place, so index 2 exists.
            section->_antigen_data[1]->combos[2].second->setCurrentText(QStringLiteral("+"));
            shoot(frame, QStringLiteral("titration"));
        }
        {
            QWidget frame;
            auto* section = new DescriptiveSection;
            framed(*section, frame);
            section->add_row(test_parameter_from_line(QStringLiteral("Gross Examination|Received in formalin|||")));
            section->add_row(test_parameter_from_line(QStringLiteral("Impression||||")));
            shoot(frame, QStringLiteral("descriptive"));
        }
        {
            QWidget frame;
            auto* section = new GradedSection;
            framed(*section, frame);
            section->add_row(test_parameter_from_line(QStringLiteral("Albumin|NIL|nil_4plus||")));
            // The escape takes exactly four hex digits, so the value is a 0, an en dash and a 2.
            section->add_row(test_parameter_from_line(QStringLiteral("Pus Cells|0\u20132|hpf_count||")));
            shoot(frame, QStringLiteral("graded"));
        }
        {
            QWidget frame;
            auto* section = new CultureSection;
            framed(*section, frame);
            // The document supplies the sample type and the antibiotics; the rows added below it
            // supply the parameters.
            section->load_config(json_loads(QStringLiteral(
                R"({"sample_type": "Pus", "antibiotics": ["Amikacin", "Ciprofloxacin", "Meropenem"]})")));
            section->add_row(test_parameter_from_line(QStringLiteral("Organism Isolated|Escherichia coli|||")));
            section->add_row(test_parameter_from_line(QStringLiteral("Colony Count||||")));
            shoot(frame, QStringLiteral("culture"));
        }
        {
            const QVariantList genders = {QVariantList{QStringLiteral("Male"), QStringLiteral("M")},
                                          QVariantList{QStringLiteral("Female"), QStringLiteral("F")}};
            // The last argument holds start values by field name. Gender and notes get none, so
            // the picture has filled and unfilled fields side by side.
            FormDialog dialog(QStringLiteral("Quick Patient"),
                              {{{QStringLiteral("name"), QStringLiteral("name")},
                                {QStringLiteral("label"), QStringLiteral("Full Name")}},
                               {{QStringLiteral("name"), QStringLiteral("fee")},
                                {QStringLiteral("label"), QStringLiteral("Fee")},
                                {QStringLiteral("type"), QStringLiteral("number")}},
                               {{QStringLiteral("name"), QStringLiteral("visit")},
                                {QStringLiteral("label"), QStringLiteral("Visit Date")},
                                {QStringLiteral("type"), QStringLiteral("date")}},
                               {{QStringLiteral("name"), QStringLiteral("gender")},
                                {QStringLiteral("label"), QStringLiteral("Gender")},
                                {QStringLiteral("type"), QStringLiteral("combo")},
                                {QStringLiteral("options"), genders}},
                               {{QStringLiteral("name"), QStringLiteral("notes")},
                                {QStringLiteral("label"), QStringLiteral("Notes")},
                                {QStringLiteral("type"), QStringLiteral("multiline")}}},
                              {{QStringLiteral("name"), QStringLiteral("Asha Rao")},
                               {QStringLiteral("fee"), 350},
                               {QStringLiteral("visit"), QStringLiteral("2026-01-10")}});
            // The dialog is shown and active before shoot() sees it, because the focus and the key
            // press below come before the picture. Whatever state Return leaves the dialog in is
            // the state pictured.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.inputs.value(QStringLiteral("name"))->setFocus();
            QTest::keyClick(dialog.inputs.value(QStringLiteral("name")), Qt::Key_Return);
            shoot(dialog, QStringLiteral("form_dialog"));
        }
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SectionScreenshotsTest)
#include "test_section_screenshots.moc"
