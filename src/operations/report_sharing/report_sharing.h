#pragma once

#include "data/record.h"

#include <QList>
#include <QString>

#include <functional>

class Db;
class ReportDrive;

// What a share shows the user; the page supplies the widgets behind it.
class ShareScreen {
public:
    virtual ~ShareScreen() = default;
    // The progress dialog, opened by the first call, with its label and value, painted at once.
    virtual void show_progress(const QString& label, int value) = 0;
    // Closes the progress dialog when it is open.
    virtual void close_progress() = 0;
    // Lets the screen repaint while the upload holds the thread.
    virtual void process_events() = 0;
    virtual void warn(const QString& title, const QString& text) = 0;
    virtual void fail(const QString& title, const QString& text) = 0;
    // The share dialog of the link; returns once it has closed. Throws when it cannot be built.
    virtual void show_link(const QString& patient_name, const QString& link) = 0;
};

// Google Drive and the clock the upload speed is measured with (seconds).
struct SharePlatform {
    std::function<ReportDrive&()> drive;
    std::function<double()> clock;
};
// The program's: its report Drive and the wall clock. Tests put theirs in its place.
SharePlatform& share_platform();

inline const QString SHARED_REPORTS_FOLDER = QStringLiteral("Corvun Patient Reports");

enum class ShareOutcome {
    StoredLinkShown,  // nothing was uploaded or written
    Shared,           // the report's link row was written or renewed
    Failed,           // the user has been told why
};

// ReportsService::share_by_link shares the report (a reports list row or a get_report map: id, first_name, last_name,
// test_name) by a public Google Drive link and shows it. A stored, current link is shown at
// once without reaching Drive. Otherwise the PDF with the template's header and footer is made
// in a private temporary folder, removed afterwards whatever happens, and uploaded into
// SHARED_REPORTS_FOLDER; the link anyone may read is stored and shown. A report edited since it
// was shared gets its Drive file's content replaced: same file, same link. Only a failed lookup
// of the stored link leads to a fresh upload ("Cache check failed: " on standard output); a
// failure afterwards closes the progress dialog and is shown.

// Deletes the Drive files of link rows whose report no longer exists and gives the reports whose
// rows may now go (ReportsService::delete_orphaned_share_files deletes them). A file Drive
// cannot delete is logged and its report left out, so the next call tries again; a file Drive
// no longer has counts as deleted.
QList<qint64> delete_orphaned_drive_files(Db& conn, ReportDrive& drive);
