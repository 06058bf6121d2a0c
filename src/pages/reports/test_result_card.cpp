/*
 * Lays out one test's card from top to bottom: a coloured header, an interpretation bar that
 * starts hidden, and an empty body whose layout the caller fills with rows. The checked state of
 * the header's interpretation switch decides whether the bar shows, so other code opens or closes
 * the bar by setting the switch. The bar's clear button puts its fields back to their first state
 * and then turns the switch off.
 */
#include "pages/reports/test_result_card.h"

#include "pages/reports/collapse_toggle.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TestResultCard::TestResultCard(const QString& test_name, const QVariant& test_id, QWidget* parent)
    : QFrame(parent), _test_id(test_id)
{
    // Each part is made inside the card, which its caller makes inside the result section: a part
    // moved into place later would have its looks worked out again with everything it holds.
    const Theme& t = current_theme;
    // Makes the name distinct for each test: id 12 gives "testContainer_12".
    const QString name = QStringLiteral("testContainer_") + test_id.toString();
    setObjectName(name);
    setProperty("look", QStringLiteral("result-card"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("testCardHeader"));
    header->setFixedHeight(42);
    // The selector names the header itself, so the gradient and the rounded corners don't spread
    // to the widgets inside it. Only the top corners are rounded, as the bar or the body follows
    // directly below.
    header->setStyleSheet(
        QStringLiteral("QFrame#testCardHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
                       "stop:1 %2); border-top-left-radius: 10px; border-top-right-radius: 10px; "
                       "border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; border: none; }")
            .arg(t.primary, RESULT_CARD_HEADER_END));
    auto* header_layout = new QHBoxLayout(header);
    header_layout->setContentsMargins(14, 0, 14, 0);
    header_layout->setSpacing(8);
    // The header's buttons and title are made for its layout to take, as a result row's fields
    // are: made inside, each would have its looks matched against the window above twice.
    auto* arrow = new QPushButton(QStringLiteral("▼"));
    arrow->setFixedSize(24, 24);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setProperty("look", QStringLiteral("result-card-arrow"));
    auto* title = new QLabel(test_name);
    // Without this a label guesses the format, and a test name that looks like markup would be
    // rendered instead of shown letter for letter.
    title->setTextFormat(Qt::PlainText);
    title->setProperty("look", QStringLiteral("result-card-title"));
    _interp_active = new QPushButton(QStringLiteral(" INTERPRETATION"));
    _interp_active->setIcon(load_svg_icon(QStringLiteral("interpretation"), ON_ACCENT, 16));
    _interp_active->setFixedHeight(26);
    _interp_active->setMinimumWidth(125);
    _interp_active->setCursor(Qt::PointingHandCursor);
    // The checked state is kept by the button itself and doubles as the record of whether the
    // interpretation is in use.
    _interp_active->setCheckable(true);
    _interp_active->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: rgba(255,255,255,0.18); color: %1; border: 1.5px solid rgba(255,255,255,0.55); "
            "border-radius: 5px; padding: 0px 10px; font-size: 11px; font-weight: 700; }"
            "QPushButton:hover { background: rgba(255,255,255,0.30); }"
            "QPushButton:checked { background: rgba(255,255,255,0.90); color: %2; border-color: %1; }")
            .arg(ON_ACCENT, RESULT_CARD_TOGGLE_ON));
    header_layout->addWidget(arrow);
    // The title alone stretches, which keeps the arrow at the left edge and the switch at the
    // right for a name of whatever length.
    header_layout->addWidget(title, 1);
    header_layout->addWidget(_interp_active);
    layout->addWidget(header);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("interpContainer"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#interpContainer { background: %1; border-bottom: 1px solid %2; }")
                           .arg(color_tint(t.primary, 0x10), t.border));
    // Must agree with the switch, which starts unchecked: `toggled` comes only on a change, so a
    // bar left visible here would stay until the switch had been turned on and off again.
    bar->hide();
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(14, 8, 14, 8);
    bar_layout->setSpacing(10);
    auto* icon = new QLabel(bar);
    icon->setPixmap(load_svg_icon(QStringLiteral("interpretation"), t.primary, 16).pixmap(16, 16));
    icon->setProperty("look", QStringLiteral("result-card-interpretation-icon"));
    _interp_test_name_input = new ModernInput(QStringLiteral("Test Name"));
    // The interpretation's heading starts as the test's own name and can be edited. A stored
    // report's heading replaces it when results are written into the card.
    show_from_start(_interp_test_name_input, test_name);
    _interp_test_name_input->setFixedHeight(34);
    _interp_test_name_input->setMinimumWidth(180);
    _interp_test_name_input->setMaximumWidth(280);
    _interp_text_input = new ModernInput(QStringLiteral("Write interpretation here..."));
    _interp_text_input->setFixedHeight(34);
    auto* clear = new QPushButton(bar);
    clear->setIcon(load_svg_icon(QStringLiteral("x"), t.error, 16));
    clear->setFixedSize(28, 28);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setToolTip(QStringLiteral("Remove interpretation"));
    clear->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 5px; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(t.error, t.badge_error_bg));
    bar_layout->addWidget(icon);
    bar_layout->addWidget(_interp_test_name_input);
    bar_layout->addWidget(_interp_text_input, 1);
    bar_layout->addWidget(clear);
    layout->addWidget(bar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("testCardBody"));
    // Left empty here and reached through the public member: whoever builds the card adds the
    // result rows or the grid to it.
    body_layout = new QVBoxLayout(body);
    body_layout->setContentsMargins(12, 10, 12, 12);
    body_layout->setSpacing(4);
    layout->addWidget(body);

    // `toggled` also fires when code calls `setChecked`, so loading a stored interpretation opens
    // the bar just as a click does. Turning the switch off only hides the bar; the text typed in
    // it stays in the field.
    connect(_interp_active, &QPushButton::toggled, bar, &QWidget::setVisible);
    // The test name is captured by copy, because the constructor's reference no longer holds when
    // the button is clicked. An edited heading goes back to that name, and unchecking the switch
    // last hides the bar through the connection above.
    connect(clear, &QPushButton::clicked, this, [this, test_name] {
        _interp_text_input->clear();
        show_from_start(_interp_test_name_input, test_name);
        _interp_active->setChecked(false);
    });
    // The arrow is paired with the body alone; the header and the interpretation bar are not
    // handed over with it.
    install_collapse_toggle(arrow, body);
}
