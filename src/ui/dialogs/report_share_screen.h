#pragma once

#include "operations/report_sharing/report_sharing.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// A share shown over `parent`: the application-modal "Please Wait" progress dialog, message
// boxes, and the share dialog with its WhatsApp button sending to `whatsapp_base`.
class ReportShareScreen final : public ShareScreen {
public:
    ReportShareScreen(QWidget* parent, QString whatsapp_base);
    ~ReportShareScreen() override;
    ReportShareScreen(const ReportShareScreen&) = delete;
    ReportShareScreen& operator=(const ReportShareScreen&) = delete;

    void show_progress(const QString& label, int value) override;
    void close_progress() override;
    void process_events() override;
    void warn(const QString& title, const QString& text) override;
    void fail(const QString& title, const QString& text) override;
    void show_link(const QString& patient_name, const QString& link) override;

private:
    QWidget* parent_;
    QString whatsapp_base_;
    QPointer<QProgressDialog> progress_;
};
