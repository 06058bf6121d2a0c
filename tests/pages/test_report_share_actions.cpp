// Sharing from the pages as a user does it: the reports list's Share button, the preview's, the
// patients list's, with the real Drive client against the loopback Drive; the rights they need;
// and the Drive files that go when a report or a patient is deleted.
#include "data/repositories/report_share_links.h"
#include "operations/sharing_desk.h"
#include "pages/patients/patients_page.h"
#include "pages/reports/reports_page.h"
#include "support/committed.h"
#include "support/page_desk.h"
#include "support/scripted_seams.h"
#include "support/shot_path.h"
#include "ui/dialogs/share_report_dialog.h"
#include "unwired/ui/installed_seam.h"

#include <QFontDatabase>
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>

namespace {

using ReportsDesk = PageDesk<ReportsPage>;
using PatientsDesk = PageDesk<PatientsPage>;

// Looks at visibility as well as type, because a progress dialog that was closed but not yet
// deleted is still listed among the top-level widgets.
bool progress_dialog_visible()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible()) return true;
    }
    return false;
}

bool titled(QDialog* dialog, const QString& title) { return dialog->windowTitle() == title; }

// Closes the next share dialog, noting what it showed and whether a progress dialog was still up.
struct ShareDialogSeen {
    QString title;
    QString link;
    // Starts as true so that a share dialog that never opened fails the caller's check, instead of
    // passing on an untouched default.
    bool progress_left = true;
};
// Arms the answer and returns at once, so it must be called before the press that opens the
// dialog. The result is empty until then. Caller and callback share ownership of it, so a caller
// may also drop the result.
std::shared_ptr<ShareDialogSeen> close_share_dialog()
{
    auto seen = std::make_shared<ShareDialogSeen>();
    // The second callback picks the dialog by its window title. The progress dialog is application
    // modal too and must not be taken for the share dialog.
    answer_next_modal(
        [seen](QDialog* dialog) {
            auto* share = qobject_cast<ShareReportDialog*>(dialog);
            // QVERIFY leaves just this callback when it fails. The failure is recorded against the
            // running test.
            QVERIFY(share);
            seen->title = share->title_label->text();
            seen->link = share->link_label->text();
            // Read before Close is clicked, since the question is whether the progress dialog was
            // gone while the share dialog was up.
            seen->progress_left = progress_dialog_visible();
            click_button(dialog, QStringLiteral("Close"));
        },
        [](QDialog* dialog) { return titled(dialog, QStringLiteral("Share Report")); });
    return seen;
}

// A box of that title, answered with OK.
std::shared_ptr<ShownBox> answer_box_titled(const QString& title, bool* progress_left)
{
    auto shown = std::make_shared<ShownBox>();
    // The box is recognised by a label that equals the title, not by its window title. The bool
    // behind progress_left is written when the box opens, so it has to live until the press that
    // opens it has returned.
    answer_next_modal(
        [shown, progress_left](QDialog* dialog) {
            *shown = read_box(dialog);
            *progress_left = progress_dialog_visible();
            click_button(dialog, QStringLiteral("OK"));
        },
        [title](QDialog* dialog) { return read_box(dialog).labels.contains(title); });
    return shown;
}

// The progress dialogs seen while a share ran: their title, modality and label, each one kept
// as a screenshot.
class ProgressWatch {
public:
    // A timer with interval zero fires on each idle pass of the event loop, including the nested
    // loops that run while press() has not returned. That is how a dialog which opens and closes
    // within one press is still seen. The timer is a member, so the watching ends with the object.
    ProgressWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(widget);
                if (!progress || !progress->isVisible()) continue;
                // The three parts make one comparable string, for example "Please Wait|2|Uploading
                // report to Google Drive...", where 2 is Qt::ApplicationModal.
                const QString seen = progress->windowTitle() + QLatin1Char('|')
                                     + QString::number(progress->windowModality()) + QLatin1Char('|')
                                     + progress->labelText();
                // The timer meets the same dialog many times, and one entry is enough. A changed
                // label gives a new string, and so a new entry and a new picture.
                if (seen_.contains(seen)) continue;
                seen_ << seen;
                // The entry was added just before, so the numbering of the pictures starts at 1.
                progress->grab().save(shot_path(QStringLiteral("report_share_progress_%1").arg(seen_.size())));
            }
        });
        timer_.start(0);
    }
    QStringList seen() const { return seen_; }

private:
    QTimer timer_;
    QStringList seen_;
};

// Column 0 of the reports list shows the report id as text. The row is looked up again for each
// use, so a reloaded list cannot leave a test with a stale row number.
int row_of(ReportsDesk& desk, qint64 report_id) { return desk.row_where(0, QString::number(report_id)); }

}  // namespace

// Each test builds its own sharing desk, then the seam, then the page desk. Destruction runs the
// other way round, so the page goes first and the sharing desk outlives the seam that was given
// its platform.
class ReportShareActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Fonts are found once, under the machine's own folders, before a desk moves HOME and TMPDIR.
    void initTestCase() { QVERIFY(!QFontDatabase::families().isEmpty()); }

    void the_list_share_uploads_once_and_then_reads_shared()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        ReportsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        desk.open();
        // The whole list is compared, so both the order of the row's buttons and the word "Share"
        // for a report without a link are fixed here.
        QCOMPARE(desk.tooltips_of(row_of(desk, id)),
                 (QStringList{"Generate", "Download", "Print", "Share", "Edit", "Delete"}));

        // Armed before the press, because press() comes back after the share dialog has been
        // answered. That is also why `seen` can be read right after it.
        const auto seen = close_share_dialog();
        {
            // The inner scope stops the watch before the second share, which has to run without a
            // progress dialog.
            const ProgressWatch watch;
            desk.press(row_of(desk, id), QStringLiteral("Share"));
            QVERIFY2(watch.seen().contains(QStringLiteral("Please Wait|%1|Uploading report to Google Drive...")
                                               .arg(int(Qt::ApplicationModal))),
                     qPrintable(watch.seen().join('\n')));
        }
        QCOMPARE(seen->title, QStringLiteral("Report Uploaded\nAnn Lee"));
        QVERIFY(!seen->progress_left);
        // One file in the folder shows that the press uploaded once. Its id is then looked for in
        // the link, which ties the link shown to the file stored.
        const QList<FakeDrive::File> shared = sharing.drive.drive.files_in(QStringLiteral("Corvun Patient Reports"));
        QCOMPARE(shared.size(), 1);
        QVERIFY(seen->link.contains(QStringLiteral("https://drive.example/file/d/%1/view").arg(shared.first().id)));
        // The button's new word is read after settling, when the list shows the stored link.
        desk.settle();
        QCOMPARE(desk.tooltips_of(row_of(desk, id)),
                 (QStringList{"Generate", "Download", "Print", "Shared", "Edit", "Delete"}));

        // Shared before: the stored link at once, nothing sent, even with Drive gone.
        sharing.drive.drive.accept_access("another-token");
        // Counted after the accepted token has changed. An equal count after the second press
        // means that Drive was not asked at all, not even with a request it would have refused.
        const int requests = sharing.drive.drive.requests().size();
        const auto again = close_share_dialog();
        desk.press(row_of(desk, id), QStringLiteral("Shared"));
        QCOMPARE(again->title, QStringLiteral("Report Uploaded\nAnn Lee"));
        QCOMPARE(sharing.drive.drive.requests().size(), requests);
        QVERIFY(progress_dialog_visible() == false);
    }

    void a_failed_upload_is_boxed_after_the_progress_closed()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        // Set after connecting, so that the connection succeeds and the fault hits the upload
        // alone.
        sharing.drive.drive.set_fault(FakeDrive::Fault::ChunkRefused);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        ReportsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        desk.open();
        // True until the box is answered, so a box that never came up fails the check below.
        bool progress_left = true;
        const auto shown = answer_box_titled(QStringLiteral("Upload Failed"), &progress_left);
        desk.press(row_of(desk, id), QStringLiteral("Share"));
        // The text after the prefix begins as a JSON object with an "error" key, so the box passes
        // on the error reply instead of a general phrase.
        QVERIFY2(shown->message.startsWith(QStringLiteral("Upload failed: {\"error\"")), qPrintable(shown->message));
        QVERIFY(!progress_left);
        // A link row left behind by a failed upload would make the list show "Shared" for a report
        // that has no file.
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("report_share_links")), 0);
        desk.settle();
        // QStringList::contains compares whole entries, so "Shared" would not satisfy this.
        QVERIFY(desk.tooltips_of(row_of(desk, id)).contains(QStringLiteral("Share")));
    }

    void sharing_takes_the_reports_update_right()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        // This user may read reports but not update them. The page therefore opens and lists the
        // report, while sharing is held back.
        ReportsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"reports": ["read"]})"));
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        desk.open();
        QVERIFY(!desk.tooltips_of(row_of(desk, id)).contains(QStringLiteral("Share")));
        const int requests = sharing.drive.drive.requests().size();
        const auto denied = answer_box();
        // Called directly, as there is no button to press. The page method has to check the right
        // itself and not rely on the hidden button.
        desk.page->upload_to_drive_and_share(desk.page->reports_list().first());
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        // The same number of requests shows that the refusal comes before any contact with Drive.
        QCOMPARE(sharing.drive.drive.requests().size(), requests);
        QVERIFY(sharing.drive.drive.files().isEmpty());
    }

    void the_preview_shares_and_closes()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        ReportsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        desk.open();
        // A pointer to a pointer: the inner one is set inside the preview's callback, after this
        // line has run. It stays null if the preview never opens, which the check after the press
        // catches.
        auto shared = std::make_shared<std::shared_ptr<ShareDialogSeen>>();
        answer_next_modal([shared](QDialog* preview) {
            QPushButton* share = nullptr;
            // The preview's button is found by its text, whereas the list's buttons are found by
            // their tooltips.
            for (QPushButton* button : preview->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Share")) share = button;
            }
            QVERIFY(share);
            QCOMPARE(share->styleSheet(), QStringLiteral("background: #10B981; border: none; color: white;"));
            *shared = close_share_dialog();
            // This click runs the upload and the share dialog nested inside the preview's own
            // callback. The answer to the share dialog has to be armed just before it, once the
            // preview itself has been taken.
            QTest::mouseClick(share, Qt::LeftButton);
        });
        // Nothing in the callback closes the preview, so press() returning shows that sharing
        // closed it.
        desk.press(row_of(desk, id), QStringLiteral("Generate"));
        QVERIFY(*shared);
        QCOMPARE((*shared)->title, QStringLiteral("Report Uploaded\nAnn Lee"));
        QCOMPARE(sharing.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), 1);
    }

    void deleting_a_shared_report_deletes_its_drive_file()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        ReportsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        desk.open();
        // The result is not needed here, but the dialog must still be answered or the press would
        // not return.
        close_share_dialog();
        desk.press(row_of(desk, id), QStringLiteral("Share"));
        QCOMPARE(sharing.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).size(), 1);
        desk.settle();
        // Answers the question that Delete asks first. Without it the press would wait on an open
        // box.
        answer_box(QStringLiteral("Yes"));
        desk.press(row_of(desk, id), QStringLiteral("Delete"));
        // Three things go together: the file on Drive, the link row and the report row.
        QVERIFY(sharing.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).isEmpty());
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("report_share_links")), 0);
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("reports")), 0);
    }

    void a_report_is_deleted_even_when_drive_refuses_its_file()
    {
        // No connect() here, unlike in the other sharing tests, so Drive cannot be asked to delete
        // anything.
        SharingDesk sharing;
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        ReportsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        // The link row is written straight to the database, since a real upload would need a
        // connection.
        add_share_link(committed(desk.conn()), id, QStringLiteral("https://drive.example/file/d/f9/view"),
                       QStringLiteral("f9"));
        desk.conn().commit();
        desk.open();
        answer_box(QStringLiteral("Yes"));
        desk.press(row_of(desk, id), QStringLiteral("Delete"));  // Drive not connected
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("reports")), 0);
        // The report is gone but its link row remains, so the id of the file that was not deleted,
        // f9, is still on record.
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("report_share_links")), 1);
    }

    void the_patients_list_shares_the_newest_report_and_its_delete_takes_the_files()
    {
        SharingDesk sharing;
        QVERIFY(sharing.drive.connect().ok);
        const InstalledSeam<SharePlatform> platform(share_platform(), sharing.platform());
        PatientsDesk desk;
        const qint64 id =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        // stored_share_report gives the report's id, so the patient's id is read from the report
        // row for the delete further down.
        const qint64 patient =
            desk.conn().scalar(QStringLiteral("SELECT patient_id FROM reports WHERE id = ?"), {id}).toLongLong();
        desk.open();
        // The patients list is searched by the full name in column 1, not by an id in column 0.
        const int row = desk.row_where(1, QStringLiteral("Ann Lee"));
        QVERIFY(desk.tooltips_of(row).contains(QStringLiteral("Share")));
        const auto seen = close_share_dialog();
        desk.press(row, QStringLiteral("Share"));
        QCOMPARE(seen->title, QStringLiteral("Report Uploaded\nAnn Lee"));
        desk.settle();
        QVERIFY(desk.tooltips_of(desk.row_where(1, QStringLiteral("Ann Lee"))).contains(QStringLiteral("Shared")));

        answer_box(QStringLiteral("Yes"));
        // One confirmation covers the patient and the shared file. The link row has to go as well,
        // unlike in the refused case above, because here Drive did delete the file.
        desk.page->delete_patient(patient);
        QVERIFY(sharing.drive.drive.files_in(QStringLiteral("Corvun Patient Reports")).isEmpty());
        QCOMPARE(count_rows(desk.conn(), QStringLiteral("report_share_links")), 0);
    }

    void screenshot_of_the_row_actions()
    {
        ReportsDesk desk;
        // One report gets a link and the other does not, so the picture holds both states of the
        // button.
        const qint64 shared =
            stored_share_report(desk.conn(), QStringLiteral("Ann"), QStringLiteral("Lee"), {QStringLiteral("CBC")});
        stored_share_report(desk.conn(), QStringLiteral("Ravi"), QStringLiteral("Das"), {QStringLiteral("LFT")});
        add_share_link(committed(desk.conn()), shared, QStringLiteral("https://drive.example/file/d/a/view"),
                       QStringLiteral("a"));
        desk.conn().commit();
        desk.open();
        QVERIFY(desk.page->grab().save(shot_path(QStringLiteral("reports_share_actions"))));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included at the end,
// after the class.
QTEST_MAIN(ReportShareActionsTest)
#include "test_report_share_actions.moc"
