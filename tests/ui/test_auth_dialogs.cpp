#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "ui/message_box.h"
#include "unwired/ui/auth_dialogs.h"

#include <QLabel>
#include <QTest>

class TestAuthDialogs : public QObject {
    Q_OBJECT

private slots:
    void error_box();
    void info_box_closes_itself();
    void confirm_is_true_only_for_yes_data();
    void confirm_is_true_only_for_yes();
};

void TestAuthDialogs::error_box()
{
    QWidget parent;
    parent.show();
    ShownBox error;
    answer_next_modal([&](QDialog* box) {
        error = read_box(box);
        click_button(box, "OK");
    });
    show_error_dialog(&parent, "Save Failed", "The disk is full.");
    QCOMPARE(error.kind, QStringLiteral("error"));
    QVERIFY(error.labels.contains("Save Failed"));
    QCOMPARE(error.message, QStringLiteral("The disk is full."));
}

void TestAuthDialogs::info_box_closes_itself()
{
    QWidget parent;
    parent.show();
    ShownBox info;
    answer_next_modal([&](QDialog* box) { info = read_box(box); });  // nobody presses a button
    show_info_dialog(&parent, "Saved", "Patient saved.");
    QCOMPARE(info.kind, QStringLiteral("info"));
    QCOMPARE(info.message, QStringLiteral("Patient saved."));
}

void TestAuthDialogs::confirm_is_true_only_for_yes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("yes") << "Yes" << true;
    QTest::newRow("no") << "No" << false;
    QTest::newRow("closed without a choice") << "" << false;
}

void TestAuthDialogs::confirm_is_true_only_for_yes()
{
    QFETCH(QString, answer);
    QFETCH(bool, confirmed);
    QWidget parent;
    parent.show();
    ShownBox shown;
    answer_next_modal([&](QDialog* box) {
        shown = read_box(box);
        if (answer.isEmpty())
            box->reject();
        else
            click_button(box, answer);
    });
    QCOMPARE(confirm(&parent, "Delete Patient", "Delete this patient?"), confirmed);
    QCOMPARE(shown.kind, QStringLiteral("question"));
    QCOMPARE(shown.message, QStringLiteral("Delete this patient?"));
}

QTEST_MAIN(TestAuthDialogs)
#include "test_auth_dialogs.moc"
