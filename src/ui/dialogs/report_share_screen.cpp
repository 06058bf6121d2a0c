/*
 * Shows the progress, messages and final link of a share, all parented on one window. The first
 * progress step creates the dialog, later steps reuse it, and closing deletes it, so a step after
 * that builds a fresh one.
 */
#include "ui/dialogs/report_share_screen.h"

#include "ui/dialogs/share_report_dialog.h"
#include "ui/message_box.h"

#include <QCoreApplication>
#include <QProgressDialog>

ReportShareScreen::ReportShareScreen(QWidget* parent, QString whatsapp_base)
    : parent_(parent), whatsapp_base_(std::move(whatsapp_base))
{}

ReportShareScreen::~ReportShareScreen() { close_progress(); }

void ReportShareScreen::show_progress(const QString& label, int value)
{
    if (!progress_) {
        // The null cancel text leaves the dialog without a cancel button.
        progress_ = new QProgressDialog(label, QString(), 0, 100, parent_);
        progress_->setWindowTitle(QStringLiteral("Please Wait"));
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumDuration(0);
        // Reaching 100 would otherwise reset and hide the dialog; it stays until close_progress().
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->show();
    }
    progress_->setLabelText(label);
    progress_->setValue(value);
    process_events();
}

void ReportShareScreen::close_progress()
{
    if (!progress_) return;
    progress_->close();
    // The QPointer turns null with the deletion, so a second call, such as the destructor's,
    // returns at the check above.
    delete progress_.data();
}

void ReportShareScreen::process_events() { QCoreApplication::processEvents(); }

void ReportShareScreen::warn(const QString& title, const QString& text) { show_warning(parent_, title, text); }

void ReportShareScreen::fail(const QString& title, const QString& text) { show_error(parent_, title, text); }

void ReportShareScreen::show_link(const QString& patient_name, const QString& link)
{
    ShareReportDialog dialog(parent_, patient_name, link, whatsapp_base_);
    dialog.exec();
}
