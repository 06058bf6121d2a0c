#pragma once

#include "pages/diagnostic_tests/extracted_test_setup.h"
#include "services/ai/machine_report_extraction.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class DiagnosticTestsService;
class QComboBox;
class QProgressDialog;
class QWidget;

// The test form's set-up from a photo or PDF of an analyser's printout: choosing the file,
// checking the AI settings, the busy dialog, and putting the first extracted test into the form.
// Only the latest scan counts: Cancel, a new scan or drop() (the form loaded another test)
// throws away whatever the earlier scan still delivers.
class MachineReportScan : public QObject {
    Q_OBJECT

public:
    struct Target {
        QWidget* form = nullptr;         // parent of the dialogs
        QComboBox* cat_combo = nullptr;  // item text: category name, item data: its id
        // Puts the test's name, design type and parameters into the form; an empty name keeps the
        // typed one.
        std::function<void(const ExtractedTestSetup& test)> load_test;
    };

    MachineReportScan(DiagnosticTestsService& tests, Target target, QObject* parent = nullptr,
                      int transfer_timeout_ms = MachineReportJob::kDefaultTimeoutMs);

    // The click of the form's AI set-up button: asks for the file, then scans it.
    void scan();
    void scan_file(const QString& file_path);
    void drop();

    // The busy dialog of the latest scan; null before the first one.
    QProgressDialog* progress() const;

private:
    void _on_ai_extract_success(const QVariantMap& result);
    void _on_ai_extract_error(const QString& err_msg, ScanFailure failure);
    void _close_progress();
    void _select_category(const QString& category);

    DiagnosticTestsService& tests_;
    Target target_;
    MachineReportExtraction extraction_;
    QPointer<QProgressDialog> _progress;
};
