/*
 * Checks that a DescriptiveSection turns stored rows into input widgets and back into numbered
 * parameters, and that its own configuration stays empty. Rows go in through add_row, mostly
 * parsed from pipe-separated lines, and come out through get_parameters, which parameter_lines
 * prints as text to compare. Each test builds its own section, so no rows carry over, while init
 * sets the theme before each test and each data row.
 */
#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/parameter_row_lines.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class DescriptiveSectionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void rows_become_parameters_data()
    {
        // An input line holds name, default text, high, unit and group; the output line adds the
        // display order as a sixth field. So "Gross|Received in formalin|||" comes back as
        // "Gross|Received in formalin||||0".
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("biopsy") << QStringList{"Gross|Received in formalin|||", "Microscopy||||",
                                               "Impression|Benign|||"}
                                << QStringList{"Gross|Received in formalin||||0", "Microscopy|||||1",
                                               "Impression|Benign||||2"};
        // A row whose name is blank after trimming is left out, but its position still counts: A
        // is 0, the two unnamed rows use up 1 and 2, and C gets 3.
        QTest::newRow("unnamed rows keep their numbers")
            << QStringList{"A|x|||", "|y|||", " \t |z|||", "C||||"} << QStringList{"A|x||||0", "C|||||3"};
        QTest::newRow("trimmed; high, unit and group dropped")
            << QStringList{"  Smear  |  No malignant cells  |5|mg|CYTOLOGY"}
            << QStringList{"Smear|No malignant cells||||0"};
        // Rows are not merged by name, and tags or ampersands come back as typed, neither escaped
        // nor interpreted.
        QTest::newRow("duplicates and markup stay") << QStringList{"<i>Note</i>|a & b|||", "<i>Note</i>||||"}
                                                    << QStringList{"<i>Note</i>|a & b||||0", "<i>Note</i>|||||1"};
    }

    void rows_become_parameters()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, parameters);
        DescriptiveSection section;
        for (const QString& line : rows) section.add_row(test_parameter_from_line(line));
        QCOMPARE(parameter_lines(section.get_parameters()), parameters);
        QCOMPARE(json_dumps(section.get_config()), QStringLiteral("{}"));
    }

    void a_row_without_data_shows_its_placeholders()
    {
        DescriptiveSection section;
        // The null default has to show as empty text, otherwise the placeholder would stay hidden.
        DescriptiveRow* row =
            section.add_row({.parameter_name = QStringLiteral("Gross"), .reference_low = std::nullopt});
        QCOMPARE(row->default_input->text(), QString());
        QCOMPARE(row->default_input->placeholderText(), QStringLiteral("Default Text"));
        QCOMPARE(row->name_input->placeholderText(), QStringLiteral("Parameter Name"));
        // The button is looked up by its label among the child buttons. One click must append a
        // blank row behind the existing one, taking the size from 1 to 2.
        QPushButton* add = nullptr;
        for (QPushButton* button : section.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("+ Add Parameter")) add = button;
        }
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(section.rows.size(), 2);
        QCOMPARE(section.rows.last()->name_input->text(), QString());
    }

    // The seeded catalogue stores a worded default as the upper bound alone.
    void a_worded_upper_bound_is_the_default_text()
    {
        DescriptiveSection section;
        DescriptiveRow* row = section.add_row({.parameter_name = QStringLiteral("Aspirate"),
                                               .reference_low = std::nullopt,
                                               .reference_high = QStringLiteral("Adequate")});
        QCOMPARE(row->default_input->text(), QStringLiteral("Adequate"));
        // On saving, the text moves to the lower bound: Adequate came in as the high value but
        // leaves in the second field, with the third empty.
        QCOMPARE(parameter_lines(section.get_parameters()), QStringList{"Aspirate|Adequate||||0"});
    }

    void load_config_changes_nothing()
    {
        DescriptiveSection section;
        section.add_row(test_parameter_from_line(QStringLiteral("Gross|text|||")));
        // A filled document and a null one are both accepted, and neither alters the row or passes
        // its keys on to the saved config.
        section.load_config(
            json_loads(QStringLiteral(R"({"sections": ["gross"], "signature_type": "name_designation"})")));
        section.load_config(Json());
        QCOMPARE(parameter_lines(section.get_parameters()), QStringList{"Gross|text||||0"});
        QCOMPARE(json_dumps(section.get_config()), QStringLiteral("{}"));
    }

    void deleting_a_row_renumbers_at_the_next_save()
    {
        DescriptiveSection section;
        section.add_row(test_parameter_from_line(QStringLiteral("A||||")));
        DescriptiveRow* middle = section.add_row(test_parameter_from_line(QStringLiteral("B||||")));
        section.add_row(test_parameter_from_line(QStringLiteral("C||||")));
        QTest::mouseClick(middle->remove_btn, Qt::LeftButton);
        // Numbers are worked out when the parameters are read, so C drops from 2 to 1. A deleted
        // row leaves no gap, unlike an unnamed one.
        QCOMPARE(parameter_lines(section.get_parameters()), (QStringList{"A|||||0", "C|||||1"}));
        section.clear_rows();
        // The second call covers clearing a section that is already empty.
        section.clear_rows();
        QVERIFY(section.get_parameters().isEmpty());
        QCOMPARE(section.rows_layout->count(), 0);
    }
};

// QTEST_MAIN provides the application object that widgets need. The moc include must follow the
// class because Q_OBJECT is used inside a .cpp file.
QTEST_MAIN(DescriptiveSectionTest)
#include "test_section_descriptive.moc"
