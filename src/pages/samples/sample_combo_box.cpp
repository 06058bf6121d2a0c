/*
 * A combo box that paints its own arrow, shows the start of a long text after a choice, returns
 * the focus to its text field once the list has opened, and asks for enough width to show its
 * placeholder. The line edit exists only while the box is editable, so code that uses it checks
 * for it first.
 */
#include "pages/samples/sample_combo_box.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kArrowStrip = 32;
constexpr int kFocusBackMs = 100;
// What a line edit keeps of its text room for its own side margins and cursor.
constexpr int kLineEditTextRoom = 5;

}  // namespace

QString sample_arrow_color()
{
    return theme_colors(current_theme).drop_chevron;
}

SampleComboBox::SampleComboBox(QWidget* parent) : QComboBox(parent)
{
    // After the event: a pick from the type-ahead list writes the text once more after the change.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // The zero timer runs once the current event is done, so the cursor move comes after that
        // last write; at position 0 a text too long for the field shows its beginning.
        QTimer::singleShot(0, this, [this] {
            if (lineEdit()) lineEdit()->setCursorPosition(0);
        });
    });
}

void SampleComboBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the arrow lies on top; its painter is finished before ours
    // opens on the same widget.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(sample_arrow_color()));
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(width() - kArrowStrip, 0, kArrowStrip, height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("\u2335"));
}

void SampleComboBox::showPopup()
{
    QComboBox::showPopup();
    if (!isEditable() || !lineEdit()) return;
    // The line edit can be deleted during the delay, for instance when the box stops being
    // editable; the guarded pointer is then null.
    const QPointer<QLineEdit> line_edit = lineEdit();
    QTimer::singleShot(kFocusBackMs, this, [line_edit] {
        if (line_edit) line_edit->setFocus();
    });
}

QSize SampleComboBox::sizeHint() const
{
    const QSize base = QComboBox::sizeHint();
    const QLineEdit* field = lineEdit();
    if (!field || field->placeholderText().isEmpty()) return base;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), base);
    // The style tells how much of the box is left for text; the remainder is frame and arrow.
    const QRect text_room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int placeholder = field->fontMetrics().horizontalAdvance(field->placeholderText()) + kLineEditTextRoom;
    // Adds that remainder to the placeholder's width: with a base of 120, a text field of 90 and a
    // placeholder needing 150, the hint is 150 + 120 - 90 = 180. It never falls below the base
    // width.
    return {std::max(base.width(), placeholder + base.width() - text_room.width()), base.height()};
}
