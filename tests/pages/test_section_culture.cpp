/*
 * Drives a CultureSection widget directly and checks that its three outputs agree: the JSON from
 * get_config, the list from get_parameters and the text in the preview layout. Tests load a config
 * or add rows, then edit the section's own controls. They never ask for a preview refresh, so the
 * preview has to follow each change by itself. The two helpers below turn the preview layout into
 * strings and single line widgets; a fresh section is built in each test, and the theme is the
 * only state reset between them.
 */
#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/culture_section.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"
#include "pages/parameter_row_lines.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The preview as its lines read: a label's text, or a line's two labels joined by " | ".
QStringList preview(const CultureSection& section)
{
    QStringList lines;
    // Expects each layout item to hold a widget: a spacer or nested layout would give null here,
    // and the findChildren call below needs a real object.
    for (int i = 0; i < section.preview_layout->count(); ++i) {
        QWidget* widget = section.preview_layout->itemAt(i)->widget();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            lines << label->text();
            continue;
        }
        QStringList parts;
        // Direct children only, so labels nested deeper add no parts. They join in child order,
        // which is not necessarily their position on screen.
        for (QLabel* label : widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            parts << label->text();
        lines << parts.join(QStringLiteral(" | "));
    }
    return lines;
}

QWidget* preview_line(const CultureSection& section, int index)
{
    return section.preview_layout->itemAt(index)->widget();
}

const QString kHeader = QStringLiteral("PARAMETER NAME") + QString(32, u' ') + QStringLiteral("DEFAULT");
// Compared as text, so key order and option order count as much as the values.
const QString kDefaults = QStringLiteral(
    R"({"sample_type": "Urine", "show_colony_count": true, "antibiotics": [], "sensitivity_options": ["S", "R", "I"]})");

}  // namespace

class CultureSectionTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so colours read from
    // current_theme don't depend on what ran earlier.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_new_section_writes_the_defaults()
    {
        CultureSection section;
        QCOMPARE(json_dumps(section.get_config()), kDefaults);
        QVERIFY(section.get_parameters().isEmpty());
        // An untouched section shows this hint alone, with neither header nor total line.
        QCOMPARE(preview(section), QStringList{"Add antibiotics to see generated parameters"});
    }

    void load_config_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown_type");
        QTest::newRow("empty document") << "{}" << kDefaults << "Urine";
        // Options are written in the fixed order S, R, I, so a stored I, S comes back as S, I. The
        // unrecognised key "x" is not written back.
        QTest::newRow("a listed type, no colony count, options in any order")
            << R"({"sample_type": "CSF", "show_colony_count": false, "sensitivity_options": ["I", "S"], "x": 1})"
            << R"({"sample_type": "CSF", "show_colony_count": false, "antibiotics": [], "sensitivity_options": ["S", "I"]})"
            << "CSF";
        // An empty list differs from a missing one: here no option stays ticked, while the empty
        // document above gets all three.
        QTest::newRow("an empty option list unticks all")
            << R"({"sensitivity_options": []})"
            << R"({"sample_type": "Urine", "show_colony_count": true, "antibiotics": [], "sensitivity_options": []})"
            << "Urine";
        // Names are trimmed on the way out and blank ones dropped, so two stored entries become
        // one.
        QTest::newRow("an unknown stored type is kept")
            << R"({"sample_type": "Pus", "antibiotics": [" Amikacin ", "  "]})"
            << R"({"sample_type": "Pus", "show_colony_count": true, "antibiotics": ["Amikacin"], "sensitivity_options": ["S", "R", "I"]})"
            << "Pus";
        QTest::newRow("a type differing only in case is kept as stored")
            << R"({"sample_type": "urine"})"
            << R"({"sample_type": "urine", "show_colony_count": true, "antibiotics": [], "sensitivity_options": ["S", "R", "I"]})"
            << "urine";
    }

    void load_config()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QFETCH(QString, shown_type);
        CultureSection section;
        // Dirties the section first, with another type and a leftover antibiotic, so the load
        // under test must replace earlier state rather than add to it.
        section.load_config(json_loads(QStringLiteral(R"({"sample_type": "Semen"})")));
        section.sample_combo->setCurrentIndex(1);
        section.add_antibiotic(QStringLiteral("left over"));
        section.load_config(json_loads(stored));
        QCOMPARE(json_dumps(section.get_config()), written);
        QCOMPARE(section.sample_combo->currentText(), shown_type);
        // Eight entries is the normal list. A stored type with no exact, case-sensitive match adds
        // one, making nine; the count also shows that repeated loads don't pile up entries.
        QCOMPARE(section.sample_combo->count(),
                 shown_type == QLatin1String("Pus") || shown_type == QLatin1String("urine") ? 9 : 8);
    }

    void rows_become_parameters_data()
    {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("antibiotics");
        QTest::addColumn<QStringList>("parameters");
        // A blank base row yields no parameter but still uses its number: A is 0, the blank takes
        // 1, B is 2. Antibiotics start after the base row count, here 3.
        QTest::newRow("gaps in the base numbers")
            << QStringList{"A|Sterile|||", "||||", "B||||"} << QStringList{"Amikacin", " Ciprofloxacin ", "Meropenem"}
            << QStringList{"A|Sterile|||CULTURE|0", "B||||CULTURE|2", "Amikacin||||ANTIBIOTIC SENSITIVITY|3",
                           "Ciprofloxacin||||ANTIBIOTIC SENSITIVITY|4", "Meropenem||||ANTIBIOTIC SENSITIVITY|5"};
        // Blank antibiotics, unlike blank base rows, use no number: X, Y and Z get 2, 3 and 4
        // without a gap.
        QTest::newRow("antibiotics after every base row")
            << QStringList{"A||||", "B||||"} << QStringList{"X", "  ", "Y", "Z"}
            << QStringList{"A||||CULTURE|0", "B||||CULTURE|1", "X||||ANTIBIOTIC SENSITIVITY|2",
                           "Y||||ANTIBIOTIC SENSITIVITY|3", "Z||||ANTIBIOTIC SENSITIVITY|4"};
        QTest::newRow("duplicates stay") << QStringList{} << QStringList{"X", "X"}
                                         << QStringList{"X||||ANTIBIOTIC SENSITIVITY|0",
                                                        "X||||ANTIBIOTIC SENSITIVITY|1"};
    }

    void rows_become_parameters()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, antibiotics);
        QFETCH(QStringList, parameters);
        CultureSection section;
        for (const QString& line : base) section.add_row(test_parameter_from_line(line));
        for (const QString& name : antibiotics) section.add_antibiotic(name);
        QCOMPARE(parameter_lines(section.get_parameters()), parameters);
        // The config lists only non-blank antibiotics, so subtracting their count leaves the base
        // parameters. In the first data row that is 5 - 3 = 2, although three base rows were
        // added.
        QCOMPARE(preview(section).last(), QStringLiteral("\u2713 Total: %1 parameters (%2 base + %3 antibiotics)")
                                              .arg(parameters.size())
                                              .arg(parameters.size() - section.get_config()["antibiotics"].size())
                                              .arg(section.get_config()["antibiotics"].size()));
    }

    void the_preview_shows_what_will_be_saved()
    {
        CultureSection section;
        section.add_row(test_parameter_from_line(QStringLiteral("Organism||||")));
        for (const char* name : {"Amikacin", "Ciprofloxacin", "Meropenem", "Linezolid"}) {
            section.add_antibiotic(QString::fromLatin1(name));
        }
        // Index 1 is R, so the options shown shrink to S, I. Both edits come after the rows exist,
        // so lines already in the preview must be updated.
        section.sens_checks[1].second->setChecked(false);
        section.antibiotic_rows[0].second->setText(QStringLiteral("Amikacin 30"));
        QCOMPARE(preview(section),
                 (QStringList{kHeader, "  \U0001F3E5 Organism | \u2014",
                              "  \u2500\u2500 Antibiotic Sensitivity \u2500\u2500",
                              "  \U0001F48A Amikacin 30 | Options: S, I", "  \U0001F48A Ciprofloxacin | Options: S, I",
                              "  \U0001F48A Meropenem | Options: S, I", "  \U0001F48A Linezolid | Options: S, I",
                              "\u2713 Total: 5 parameters (1 base + 4 antibiotics)"}));
        const QString tint = color_tint(current_theme.primary, 0x08);
        QVERIFY(preview_line(section, 3)->styleSheet().isEmpty());
        QVERIFY(preview_line(section, 4)->styleSheet().contains(tint));
        QVERIFY(preview_line(section, 5)->styleSheet().isEmpty());
        QVERIFY(preview_line(section, 6)->styleSheet().contains(tint));
    }

    void removing_the_last_antibiotic_drops_its_heading()
    {
        CultureSection section;
        section.add_antibiotic(QStringLiteral("X"));
        section.add_antibiotic(QStringLiteral("X"));
        for (const auto& [key, box] : section.sens_checks) box->setChecked(false);
        section.antibiotic_rows[0].second->setText(QStringLiteral("X "));
        QCOMPARE(preview(section).at(2), QStringLiteral("  \U0001F48A X | Options: "));
        // Both rows now have the same trimmed name, so only the widget's address can prove that
        // the clicked row went and the other stayed.
        QWidget* first = section.antibiotic_rows[0].first;
        QTest::mouseClick(section.antibiotic_rows[1].first->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(section.antibiotic_rows.size(), 1);
        QCOMPARE(section.antibiotic_rows[0].first, first);
        QTest::mouseClick(first->findChild<QPushButton*>(), Qt::LeftButton);
        // Once emptied by its remove buttons, the section shows the header and a zero total, not
        // the hint of a new section.
        QCOMPARE(preview(section), (QStringList{kHeader, "\u2713 Total: 0 parameters (0 base + 0 antibiotics)"}));
    }

    // Trimming applies to the config, parameters and preview; the edit field keeps the text
    // exactly as given.
    void an_antibiotic_name_is_kept_untrimmed_in_its_field()
    {
        CultureSection section;
        section.add_antibiotic(QStringLiteral("  Amikacin "));
        QCOMPARE(section.antibiotic_rows[0].second->text(), QStringLiteral("  Amikacin "));
    }

    void clear_all_keeps_the_settings()
    {
        CultureSection section;
        section.colony_no->setChecked(true);
        section.sample_combo->setCurrentText(QStringLiteral("Blood"));
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        section.add_antibiotic(QStringLiteral("X"));
        // Clears base rows and antibiotics only: the sample type and colony count choice made
        // above must survive into the config.
        section.clear_all();
        QVERIFY(section.get_parameters().isEmpty());
        QCOMPARE(
            json_dumps(section.get_config()),
            QStringLiteral(
                R"({"sample_type": "Blood", "show_colony_count": false, "antibiotics": [], "sensitivity_options": ["S", "R", "I"]})"));
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(CultureSectionTest)
#include "test_section_culture.moc"
