/*
 * Checks the pathologist form on its own, with callbacks that record values instead of a page that
 * stores them. Each test builds a FormDesk, works the shown widgets with keys and clicks, and then
 * reads what reached the save or cancel callback. Message boxes and file dialogs are answered by
 * scripted helpers, which have to be in place before the click that opens them. Together the tests
 * cover keyboard order, trimming, the required name, the picked signature path and the switch
 * between adding and editing.
 */
#include "pages/pathologists/file_upload_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "support/picture_bytes.h"
#include "support/repo_database.h"
#include "support/scripted_seams.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <type_traits>

namespace {

// One save appends to both lists, so data and ids match by index. An empty id means a new
// pathologist, and a filled one means an edit of that record.
struct Saved {
    QList<Pathologist> data;
    QList<std::optional<qint64>> ids;
    int cancels = 0;
};

// A shown form whose callbacks note what reached them.
struct FormDesk {
    FormDesk()
        : form(
            [this](const Pathologist& values, std::optional<qint64> id) {
                saved.data << values;
                saved.ids << id;
            },
            [this] { ++saved.cancels; })
    {
        form.resize(900, 400);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // Members are built in this order and destroyed in reverse, so the form goes first, while the
    // database and the record its callbacks write to still exist. The callbacks hold this desk's
    // address, so a desk must stay where it was built.
    RepoDatabase db;
    Saved saved;
    PathologistFormWidget form;
};

}  // namespace

class PathologistFormTest : public QObject {
    Q_OBJECT

private slots:
    void enter_runs_name_designation_education_and_saves()
    {
        FormDesk desk;
        PathologistFormWidget& form = desk.form;
        form.name_input->setFocus();
        QTest::keyClicks(form.name_input, QStringLiteral("  Anil  Kumar "));
        QTest::keyClick(form.name_input, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.designation_input);
        QTest::keyClicks(form.designation_input, QStringLiteral(" Head "));
        QTest::keyClick(form.designation_input, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.education_input);
        // Shift+Enter steps back one field. The check that follows shows that no save has happened
        // yet: Enter saves only from the education field, the last of the three.
        QTest::keyClick(form.education_input, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.designation_input);
        QVERIFY(desk.saved.data.isEmpty());
        form.education_input->setFocus();
        QTest::keyClick(form.education_input, Qt::Key_Return);
        QCOMPARE(desk.saved.data.size(), 1);
        // Only the outer blanks are trimmed: "  Anil  Kumar " is saved as "Anil  Kumar", with both
        // inner blanks kept, and " Head " as "Head".
        const Pathologist expected{.id = 0,
                                   .name = "Anil  Kumar",
                                   .education = "",
                                   .designation = "Head",
                                   .signature = "",
                                   .is_default = false};
        QCOMPARE(desk.saved.data.first(), expected);
        static_assert(std::is_same_v<decltype(Pathologist::is_default), bool>);
        QVERIFY(!desk.saved.ids.first());
        // The form keeps what was typed.
        QCOMPARE(form.name_input->text(), QStringLiteral("  Anil  Kumar "));
    }

    void a_blank_name_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void a_blank_name_is_refused()
    {
        QFETCH(QString, name);
        FormDesk desk;
        QTest::keyClicks(desk.form.name_input, name);
        // The box is modal, so its answer is arranged before the click. What it showed is read
        // through the returned pointer once the click has come back.
        const auto shown = answer_box();
        QTest::mouseClick(desk.form.btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(shown->message, QStringLiteral("Name is required."));
        QVERIFY(desk.saved.data.isEmpty());
    }

    void the_signature_path_is_handed_over_as_picked()
    {
        FormDesk desk;
        ScriptedFileDialogs files;
        QTemporaryDir scans;
        // The leading blank, the inner blanks and the upper-case extension would reveal any
        // trimming or rewriting of the path between the dialog and the save callback.
        const QString picked = scans.filePath(QStringLiteral(" Dr Anil sign .PNG"));
        write_file(picked, picture_bytes());
        // Answers are used in order: the first browse gets the picked path, and the second gets an
        // empty string, which is how a cancelled file dialog replies.
        files.file_answers << picked << QString();
        QTest::mouseClick(desk.form.signature_input->browse_button, Qt::LeftButton);
        QCOMPARE(files.questions.first(),
                 (QStringList{QStringLiteral("Select Signature Image"),
                              QStringLiteral("Image Files (*.png *.jpg *.jpeg *.bmp *.gif)")}));
        QCOMPARE(desk.form.signature_input->path_display->text(), picked);
        QVERIFY(desk.form.signature_input->path_display->isReadOnly());
        // A cancelled dialog keeps the earlier path.
        QTest::mouseClick(desk.form.signature_input->browse_button, Qt::LeftButton);
        QCOMPARE(desk.form.signature_input->get_file_path(), picked);
        QTest::keyClicks(desk.form.name_input, QStringLiteral("Anil"));
        desk.form.default_checkbox->setChecked(true);
        QTest::mouseClick(desk.form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.saved.data.first().signature, picked);
        QCOMPARE(desk.saved.data.first().is_default, true);
    }

    void load_data_switches_the_modes()
    {
        FormDesk desk;
        PathologistFormWidget& form = desk.form;
        form.load_data(Pathologist{.id = 7,
                                   .name = "Bina",
                                   .education = {},
                                   .designation = "Consultant",
                                   .signature = "uploads/signatures/signature_0a1b2c3d.png",
                                   .is_default = true});
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Pathologist"));
        QCOMPARE(form.education_input->text(), QString());
        QCOMPARE(form.signature_input->get_file_path(), QStringLiteral("uploads/signatures/signature_0a1b2c3d.png"));
        QVERIFY(form.default_checkbox->isChecked());
        // Saving straight after loading shows that id 7 and the default flag survive a round trip
        // with no edits.
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.saved.ids.last(), std::optional<qint64>(7));
        QCOMPARE(desk.saved.data.last().is_default, true);

        // Called without a record, load_data returns the same form to add mode. The id has to be
        // dropped along with the texts, or the next save would overwrite pathologist 7.
        form.load_data();
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Pathologist"));
        QVERIFY(!form.record_id);
        QVERIFY(form.name_input->text().isEmpty());
        QVERIFY(form.designation_input->text().isEmpty());
        QVERIFY(form.signature_input->get_file_path().isEmpty());
        QVERIFY(!form.default_checkbox->isChecked());
        QTest::mouseClick(form.btn_cancel, Qt::LeftButton);
        QCOMPARE(desk.saved.cancels, 1);
    }
};

QTEST_MAIN(PathologistFormTest)
#include "test_pathologist_form.moc"
