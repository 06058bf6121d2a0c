/*
 * Leads a machine report from the chosen file to the filled test form. scan asks for a file,
 * scan_file checks the AI settings, shows a progress dialog and starts the extraction, and one of
 * two handlers receives the outcome. On success the reply is read into a setup, the category is
 * selected and the form loads the test. The progress dialog is closed on success, on error, on
 * cancel and at the start of another scan.
 */
#include "pages/diagnostic_tests/machine_report_scan.h"

#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "ui/file_chooser.h"
#include "ui/message_box.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QProgressDialog>

#include <exception>

namespace {

QString progress_style()
{
    const Theme& t = current_theme;
    // One arg call fills all the markers in a single pass; a number used more than once, such as
    // %3 or %5, gets the same colour in each place.
    return QStringLiteral(
               "QProgressDialog { background-color: %1; color: %2; }"
               "QLabel { font-size: 14px; font-weight: 500; color: %2; margin-top: 15px; margin-bottom: 5px; }"
               "QProgressBar { height: 12px; border: 1px solid %3; border-radius: 4px; background-color: %4;"
               " text-align: center; color: transparent; }"
               "QProgressBar::chunk { background-color: %5; border-radius: 3px; }"
               "QPushButton { background: transparent; border: 1px solid %3; border-radius: 6px; color: %6;"
               " padding: 6px 16px; font-weight: bold; margin-top: 10px; }"
               "QPushButton:hover { background-color: %7; color: %5; border-color: %5; }")
        .arg(t.bg_main, t.text_primary, t.border, t.input_bg, t.primary, t.text_secondary,
             t.primary + QStringLiteral("15"));
}

// The texts keep the combo's order, so an index found in the list is valid for the combo itself.
QStringList item_texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// A failure on the way to the provider, the provider's own, or an answer it gave that cannot be
// read, is no fault of the report.
QString failure_lead(ScanFailure failure)
{
    switch (failure) {
    case ScanFailure::Network: return QStringLiteral("Could not get an answer from the AI service:\n");
    case ScanFailure::Server: return QStringLiteral("The AI service answered with an error:\n");
    case ScanFailure::Answer: return QStringLiteral("The AI service's answer could not be used:\n");
    // Reading leaves the switch for the text below, the one lead that speaks of the report instead
    // of the service.
    case ScanFailure::Reading: break;
    }
    return QStringLiteral("Could not parse the report:\n");
}

}  // namespace

// extraction_ is a member and is therefore given no parent; it is destroyed together with this
// object.
MachineReportScan::MachineReportScan(DiagnosticTestsService& tests, Target target, QObject* parent,
                                     int transfer_timeout_ms)
    : QObject(parent), tests_(tests), target_(std::move(target)), extraction_(nullptr, transfer_timeout_ms)
{
    connect(&extraction_, &MachineReportExtraction::finished_success, this, &MachineReportScan::_on_ai_extract_success);
    connect(&extraction_, &MachineReportExtraction::finished_error, this, &MachineReportScan::_on_ai_extract_error);
}

void MachineReportScan::scan()
{
    const QString path = file_chooser().open_file(target_.form, QStringLiteral("Select Machine Report"),
                                                  QStringLiteral("Images & PDFs (*.pdf *.png *.jpg *.jpeg)"));
    // An empty path means that no file was chosen, and the scan ends without a message.
    if (!path.isEmpty()) scan_file(path);
}

void MachineReportScan::scan_file(const QString& file_path)
{
    const AiConfig ai_cfg = tests_.ai_config();
    if (ai_cfg.mode == QLatin1String("none")) {
        show_error(target_.form, QStringLiteral("AI Disabled"),
                   QStringLiteral("AI features are currently disabled.\n\nPlease enable Built-in AI or Custom AI in "
                                  "Settings → AI Configuration."));
        return;
    }
    // A key that is stored but cannot be opened is the scan's to report, with its own message.
    if (ai_cfg.mode == QLatin1String("custom") && ai_cfg.api_key.isEmpty() && ai_cfg.key_problem.isEmpty()) {
        show_error(target_.form, QStringLiteral("API Key Missing"),
                   QStringLiteral("Your Custom AI API key is missing. Please configure it in Settings."));
        return;
    }
    // A dialog left from an earlier scan is closed first, since _progress can track one at a time.
    _close_progress();
    // Minimum and maximum are both 0, which makes the bar show activity without a percentage.
    _progress = new QProgressDialog(QStringLiteral("Scanning and extracting test details with AI..."),
                                    QStringLiteral("Cancel"), 0, 0, target_.form);
    _progress->setWindowTitle(QStringLiteral("AI Setup"));
    _progress->setWindowModality(Qt::WindowModal);
    _progress->setFixedSize(400, 160);
    // Closing is left to this class, so the dialog must not close or reset by itself.
    _progress->setAutoClose(false);
    _progress->setAutoReset(false);
    _progress->setStyleSheet(progress_style());
    _progress->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel drops the scan: its late result must not overwrite what the user does next.
    connect(_progress.data(), &QProgressDialog::canceled, this, &MachineReportScan::drop);
    _progress->show();
    extraction_.start(file_path, ai_cfg);
}

QProgressDialog* MachineReportScan::progress() const { return _progress; }

// Cancels the extraction first and then takes the dialog away; it also serves as the handler of
// the Cancel button.
void MachineReportScan::drop()
{
    extraction_.cancel();
    _close_progress();
}

// Does nothing when no dialog is open. The dialog deletes itself on closing because of
// WA_DeleteOnClose, so it is not deleted here.
void MachineReportScan::_close_progress()
{
    if (!_progress) return;
    // Closing a QProgressDialog emits canceled. Disconnected first, the signal cannot reach drop,
    // which would otherwise cancel the extraction and call this method again.
    _progress->disconnect(this);
    _progress->close();
}

// Takes the progress dialog away before a message box appears. A reply without a usable test
// changes nothing in the form, and the confirmation comes last, once the form holds the test.
void MachineReportScan::_on_ai_extract_success(const QVariantMap& result)
{
    _close_progress();
    const std::optional<ExtractedTestSetup> setup = read_extracted_setup(result);
    if (!setup) {
        show_warning(target_.form, QStringLiteral("No Data Found"),
                     QStringLiteral("AI could not find clear test details in the uploaded document."));
        return;
    }
    if (!setup->category.isEmpty()) _select_category(setup->category);
    target_.load_test(*setup);
    show_info(target_.form, QStringLiteral("Success"), extracted_setup_message(*setup));
}

// Selects an existing item when one matches, exactly or in part. Otherwise it creates a category
// in upper case, so "Serology" with no match becomes "SEROLOGY".
void MachineReportScan::_select_category(const QString& category)
{
    QComboBox* combo = target_.cat_combo;
    const int found = matching_category_index(item_texts(combo), category);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return;
    }
    const QString name = category.toUpper();
    try {
        // The item is added after the category is stored, because it carries the new id; if
        // storing throws, the combo does not gain the name.
        const qint64 category_id = tests_.add_category(name);
        combo->addItem(name, category_id);
        combo->setCurrentIndex(combo->count() - 1);
    } catch (const std::exception&) {
        // The rest of the scan is still of use; the category stays as it was.
    }
}

void MachineReportScan::_on_ai_extract_error(const QString& err_msg, ScanFailure failure)
{
    _close_progress();
    // The lead ends in a line break, so err_msg starts on a line of its own.
    show_error(target_.form, QStringLiteral("AI Extraction Failed"), failure_lead(failure) + err_msg);
}
