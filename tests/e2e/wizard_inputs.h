#pragma once

#include "e2e/program_run.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_section.h"
#include "ui/widgets/test_multi_select.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

// Types the test's name into the new-report wizard's picker search and clicks its box; the
// test's id is read from the database file of `data`.
inline void tick_test(const TempAppData& data, NewReportWizardForm& wizard, const QString& name)
{
    TestMultiSelectWidget* picker = wizard.test_widget;
    picker->search_input->clear();
    QTest::keyClicks(picker->search_input, name);
    const qint64 id = stored_count(data, QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name});
    QCheckBox* box = picker->checkboxes.value(id);
    QVERIFY2(box, qPrintable(name));
    QTRY_VERIFY2(box->isVisible(), qPrintable(name));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(14, box->height() / 2));
    QVERIFY2(box->isChecked(), qPrintable(name));
    picker->search_input->clear();
}

// The result field of the wizard's row for `parameter`; null when there is none.
inline QLineEdit* result_box(NewReportWizardForm& wizard, const QString& parameter)
{
    for (QWidget* entry : wizard.result_section->parameter_rows()) {
        auto* row = qobject_cast<ParameterResultRow*>(entry);
        if (row && row->param_name == parameter) return qobject_cast<QLineEdit*>(row->result_input);
    }
    return nullptr;
}
