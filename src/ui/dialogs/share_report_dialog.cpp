/*
 * Builds the whole dialog in its constructor: the QR image comes first, then the widgets are
 * stacked from the title down to the close button. The handlers for opening, copying and sending
 * keep their own copies of the link, and the two that open a URL ask url_opener() at the moment of
 * the click. The style sheet is set during construction and again whenever styles_reapplied fires.
 */
#include "ui/dialogs/share_report_dialog.h"

#include "core/errors.h"
#include "operations/report_sharing/share_message.h"
#include "render/codes/code_images.h"
#include "ui/style/dialog_looks.h"
#include "ui/style/toolkit_colours.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/url_opener.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonHeight = 34;

// The link inside a single-quoted attribute of rich text: its quotes and markup stay text.
QString link_markup(const QString& link)
{
    // toHtmlEscaped() leaves the single quote alone, and that quote would end the href early, so
    // it is replaced as well. Escaping has to come first: in the other order the ampersand of the
    // replacement would itself be escaped and the link would change.
    const QString attribute = link.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return QStringLiteral("<a href='") + attribute + QStringLiteral("' style='color: ") + SHARE_LINK
           + QStringLiteral(";'>View Report Online</a>");
}

// Hands back the button it was given, so creating and sizing fit in one expression.
QPushButton* fixed_height(QPushButton* button)
{
    button->setFixedHeight(kButtonHeight);
    return button;
}

}  // namespace

ShareReportDialog::ShareReportDialog(QWidget* parent, const QString& patient_name, const QString& link,
                                     const QString& whatsapp_base)
    : QDialog(parent)
{
    // Made before any child widget exists, so a link without a QR code ends construction at once.
    // ReportShareScreen::show_link() does not catch the DataError; it passes on to that method's
    // caller.
    const QImage code = generate_qr_image(link, QR_SIZE);
    if (code.isNull()) throw DataError(QStringLiteral("The link is too long for a QR code."));

    setWindowTitle(QStringLiteral("Share Report"));
    setFixedSize(400, 480);
    // On the dialog itself: the report pages it opens over style their labels and buttons.
    const auto restyle = [this] { setStyleSheet(share_report_dialog_sheet(current_theme)); };
    restyle();
    // With the dialog as context object the connection ends when the dialog is destroyed, so the
    // captured pointer is not used after that.
    connect(style_signal(), &StyleSignal::styles_reapplied, this, restyle);
    auto* layout = new QVBoxLayout(this);

    title_label = new QLabel(QStringLiteral("Report Uploaded\n") + patient_name);
    // Plain text keeps a patient name containing < or & from being read as markup.
    title_label->setTextFormat(Qt::PlainText);
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setObjectName(QStringLiteral("ShareReportTitle"));
    layout->addWidget(title_label);

    qr_label = new QLabel;
    qr_label->setPixmap(QPixmap::fromImage(code).scaled(QR_SIZE, QR_SIZE, Qt::KeepAspectRatio));
    qr_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(qr_label);

    link_label = new QLabel(link_markup(link));
    link_label->setTextFormat(Qt::RichText);
    link_label->setAlignment(Qt::AlignCenter);
    // If this were true, QLabel would open the link itself instead of emitting linkActivated, and
    // url_opener() would be bypassed.
    link_label->setOpenExternalLinks(false);
    link_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The stored link itself goes to the opener, not what the markup made of it.
    connect(link_label, &QLabel::linkActivated, this, [link] { url_opener()(QUrl(link)); });
    layout->addWidget(link_label);

    auto* row = new QHBoxLayout;
    copy_button = fixed_height(new QPushButton(QStringLiteral("Copy Link")));
    copy_button->setObjectName(QStringLiteral("ShareReportCopy"));
    // The link is captured by value because the constructor's reference parameter may no longer
    // exist when the click comes.
    connect(copy_button, &QPushButton::clicked, this, [link] { QApplication::clipboard()->setText(link); });
    row->addWidget(copy_button);
    whatsapp_button = fixed_height(new QPushButton(QStringLiteral("WhatsApp")));
    whatsapp_button->setObjectName(QStringLiteral("ShareReportWhatsApp"));
    connect(whatsapp_button, &QPushButton::clicked, this, [whatsapp_base, patient_name, link] {
        url_opener()(whatsapp_share_url(whatsapp_base, patient_name, link));
    });
    row->addWidget(whatsapp_button);
    // Only here does the row join the dialog's layout, which makes the dialog the parent and owner
    // of its two buttons.
    layout->addLayout(row);

    close_button = fixed_height(new QPushButton(QStringLiteral("Close")));
    close_button->setObjectName(QStringLiteral("ShareReportClose"));
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close_button);
}
