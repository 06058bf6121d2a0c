/*
 * Builds a bar that shows how many table rows are ticked and offers to clear or delete them. The
 * count comes from outside through update_count, which sets both texts and decides whether the bar
 * is visible. Clear unticks the connected table and resets the count itself, while the delete
 * button only calls the callback given at construction.
 */
#include "ui/widgets/multi_select_toolbar.h"

#include "ui/icon_loader.h"
#include "ui/theme_colors.h"
#include "ui/widgets/list_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <exception>

MultiSelectToolbar::MultiSelectToolbar(std::function<void()> on_delete, QWidget* parent)
    : QWidget(parent), _on_delete(std::move(on_delete))
{
    setVisible(false);
    setFixedHeight(48);
    setObjectName(QStringLiteral("MultiSelectToolbar"));
    // A QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 12, 0);
    layout->setSpacing(12);

    _count_label = new QLabel(QStringLiteral("0 selected"));
    _count_label->setObjectName(QStringLiteral("MultiSelectCount"));
    layout->addWidget(_count_label);
    layout->addStretch();

    _clear_btn = new QPushButton(QStringLiteral("Clear"));
    _clear_btn->setCursor(Qt::PointingHandCursor);
    _clear_btn->setFixedHeight(32);
    _clear_btn->setObjectName(QStringLiteral("MultiSelectClear"));
    connect(_clear_btn, &QPushButton::clicked, this, &MultiSelectToolbar::_on_clear);
    layout->addWidget(_clear_btn);

    _del_btn = new QPushButton(QStringLiteral("Delete Selected"));
    _del_btn->setCursor(Qt::PointingHandCursor);
    _del_btn->setFixedHeight(32);
    // Without the icon the button shows its text alone.
    try {
        const QIcon trash = load_svg_icon(QStringLiteral("trash"), ON_ACCENT, 14);
        if (!trash.isNull()) {
            _del_btn->setIcon(trash);
            _del_btn->setIconSize(QSize(14, 14));
        }
    } catch (const std::exception&) {
    }
    _del_btn->setObjectName(QStringLiteral("MultiSelectDelete"));
    connect(_del_btn, &QPushButton::clicked, this, &MultiSelectToolbar::_on_delete_clicked);
    layout->addWidget(_del_btn);
}

// The QPointer turns null when the table is destroyed, so Clear then skips the table and still
// resets the bar.
void MultiSelectToolbar::connect_table(ListTable* table) { _list_table = table; }

// 1 gives "1 row selected" and 3 gives "3 rows selected".
void MultiSelectToolbar::update_count(int count)
{
    _count = count;
    _count_label->setText(
        QStringLiteral("%1 row%2 selected").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")));
    setVisible(count > 0);
    _del_btn->setText(count > 0 ? QStringLiteral("Delete Selected (%1)").arg(count)
                                : QStringLiteral("Delete Selected"));
}

void MultiSelectToolbar::set_delete_allowed(bool allowed) { _del_btn->setVisible(allowed); }

void MultiSelectToolbar::_on_clear()
{
    if (_list_table) _list_table->clear_all_checks();
    // Resets the bar directly, so it hides even when no table is connected.
    update_count(0);
}

void MultiSelectToolbar::_on_delete_clicked()
{
    // The callback gets no rows or count, so its owner must know what is ticked. The bar stays as
    // it is until update_count is called again.
    if (_count > 0 && _on_delete) _on_delete();
}
