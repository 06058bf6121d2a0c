#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// "Share Report": the report's public link as a QR code to scan, a link to open, "Copy Link"
// (the clipboard then holds the link alone), "WhatsApp" (a message with the link, opened at
// `whatsapp_base` + "/send" through the URL opener; the dialog stays open) and "Close". Fixed at
// 400 x 480, in the theme's colours of the moment it is built. Throws DataError when the link
// cannot be drawn as a QR code.
class ShareReportDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int QR_SIZE = 220;

    ShareReportDialog(QWidget* parent, const QString& patient_name, const QString& link, const QString& whatsapp_base);

    QLabel* title_label;
    QLabel* qr_label;
    QLabel* link_label;
    QPushButton* copy_button;
    QPushButton* whatsapp_button;
    QPushButton* close_button;
};
