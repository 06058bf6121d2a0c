#pragma once

#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/forms/new_report_wizard_form.h"
#include "pages/forms/quick_add_dialogs.h"
#include "pages/patients/patients_page.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_section.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/test_multi_select.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

inline const QString kCbc = QStringLiteral("Complete Blood Count (CBC)");
inline const QString kUrine = QStringLiteral("Urine Routine Examination");
inline const QString kWidal = QStringLiteral("Widal Test (Typhoid)");

// The front desk's day: new samples and reports are dated on it.
inline QDate wizard_today() { return {2026, 3, 4}; }

// The patients page as the main window sets it up, on the program's database with its built-in
// catalogue, a collection centre and a hospital, a signed-in user and the ribbon.
struct WizardDesk {
    explicit WizardDesk(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"))
    {
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        center = add_center(conn(), QStringLiteral("North Wing"));
        clinic = add_clinic(conn(), QStringLiteral("City Hospital"));
    }

    Db& conn() { return db.conn(); }

    // The page shown with its list, then the wizard opened as Ctrl+P does.
    NewReportWizardForm& open()
    {
        page = std::make_unique<PatientsPage>(services, nullptr, &wizard_today);
        set_auth_manager(page.get(), user.auth());
        page->resize(1300, 900);
        page->show();
        page->on_page_shown(ribbon.nav_bar.get());
        if (!QTest::qWaitForWindowExposed(page.get())) QTest::qFail("page not shown", __FILE__, __LINE__);
        activate();
        page->add_patient_wizard();
        return wizard();
    }

    // The window takes the keyboard again, as it does once a dialog over it has closed.
    void activate()
    {
        QApplication::setActiveWindow(page.get());
        if (!QTest::qWaitForWindowActive(page.get())) QTest::qFail("page not active", __FILE__, __LINE__);
    }

    NewReportWizardForm& wizard() { return *page->new_report_wizard(); }
    bool wizard_shown() const { return page->stacked_widget->currentWidget() == page->new_report_wizard(); }
    int step() { return wizard().wizard_stack->currentIndex(); }

    qint64 test_id(const QString& name)
    {
        return conn().scalar(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name = ?"), {name}).toLongLong();
    }

    qint64 count(const QString& table)
    {
        return db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    // Finds the test by typing its name into the picker's search and clicks its box, which then
    // shows `ticked`.
    void tick(const QString& name, bool ticked = true)
    {
        TestMultiSelectWidget* picker = wizard().test_widget;
        picker->search_input->clear();
        QTest::keyClicks(picker->search_input, name);
        QCheckBox* box = picker->checkboxes.value(test_id(name));
        QVERIFY2(box && box->isVisible(), qPrintable(name));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(14, box->height() / 2));
        QCOMPARE(box->isChecked(), ticked);
        picker->search_input->clear();
    }

    // A patient typed on step 1 and the tests ticked on step 2, quickly: for the tests about
    // what happens later.
    void fill_up_to_step3(const QStringList& tests, const QString& first_name = QStringLiteral("Meera"))
    {
        NewReportWizardForm& form = wizard();
        QTest::keyClicks(form.fname_input, first_name);
        QTest::mouseClick(form.btn_next, Qt::LeftButton);
        QCOMPARE(step(), 1);
        for (const QString& name : tests) tick(name);
        QTest::mouseClick(form.btn_next2, Qt::LeftButton);
        QCOMPARE(step(), 2);
    }

    ParameterResultRow* row_named(const QString& name)
    {
        for (QWidget* entry : wizard().result_section->parameter_rows()) {
            auto* row = qobject_cast<ParameterResultRow*>(entry);
            if (row && row->param_name == name) return row;
        }
        return nullptr;
    }

    TitrationResultTable* titration_table()
    {
        for (QWidget* entry : wizard().result_section->parameter_rows()) {
            if (auto* table = qobject_cast<TitrationResultTable*>(entry)) return table;
        }
        return nullptr;
    }

    RepoDatabase db{Catalogue::BuiltIn};
    Services services{db.conn()};
    SignedInUser user;
    RibbonToolbar ribbon;
    std::unique_ptr<PatientsPage> page;
    qint64 center = 0;
    qint64 clinic = 0;
};
