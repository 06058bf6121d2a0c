#include "ui/widgets/table_style.h"

#include "ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

void apply_fluent_table_style(QTableView* table_widget)
{
    const Theme& t = current_theme;
    const bool light = t.name == QLatin1String("light");
    const QString line = light ? t.divider : t.border;
    const QString selection =
        light ? QStringLiteral("rgba(11, 94, 215, 0.10)") : QStringLiteral("rgba(59, 130, 246, 0.10)");

    table_widget->setAlternatingRowColors(true);
    table_widget->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* rows = table_widget->verticalHeader();
    rows->setVisible(false);
    rows->setDefaultSectionSize(48);
    rows->setMinimumSectionSize(40);
    rows->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_widget->setShowGrid(false);
    table_widget->setWordWrap(true);
    // Items take their text colour from the table, not from an item rule, which would paint over
    // the muted colour a cell sets for itself.
    table_widget->setStyleSheet(
        QStringLiteral(
            "QTableView { background-color: %1; alternate-background-color: %2; border: none; "
            "color: %3; gridline-color: transparent; outline: none; }"
            // The selected row's left bar takes room every cell keeps, so selecting a row never
            // wraps or cuts its cells.
            "QTableView::item { padding: 8px %10px; border: none; border-bottom: 1px solid %4; "
            "border-right: 1px solid %4; border-left: 3px solid transparent; font-size: 14px; }"
            "QTableView[cellPadding=\"narrow\"]::item { padding: 8px %11px; }"
            "QTableView[cellPadding=\"narrowest\"]::item { padding: 8px %12px; }"
            "QTableView::item:hover { background-color: %5; }"
            "QTableView::item:selected { background-color: %6; color: %3; "
            "border-left: 3px solid %7; }"
            "QHeaderView::section { background-color: %8; color: %9; padding: 12px %10px; border: none; "
            "border-bottom: 3px solid %7; border-right: 1px solid %4; font-weight: bold; font-size: 14px; "
            "text-align: left; }")
            .arg(t.bg_surface, t.bg_zebra, t.text_primary, line, t.hover_light_blue, selection, t.primary,
                 t.table_header_bg, t.table_header_text)
            .arg(list_side_padding(ListPadding::usual))
            .arg(list_side_padding(ListPadding::narrow))
            .arg(list_side_padding(ListPadding::narrowest)));
}

namespace {

const char* const kPaddingNames[] = {"usual", "narrow", "narrowest"};
const char* const kHeaderPadding = "headerPadding";

// Marks `widget` as given `padding` under `property`; false where it had it already, so its look
// is not looked up again for nothing.
bool takes_new_padding(QWidget* widget, const char* property, ListPadding padding)
{
    const QString name = QString::fromLatin1(kPaddingNames[static_cast<int>(padding)]);
    if (widget->property(property).toString() == name) return false;
    widget->setProperty(property, name);
    return true;
}

}  // namespace

int list_side_padding(ListPadding padding)
{
    switch (padding) {
    case ListPadding::usual: return 20;
    case ListPadding::narrow: return 16;
    case ListPadding::narrowest: return 10;
    }
    return 20;
}

ListPadding header_padding_of(const QHeaderView* header)
{
    const QString name = header->property(kHeaderPadding).toString();
    for (const ListPadding padding : {ListPadding::narrow, ListPadding::narrowest}) {
        if (name == QLatin1String(kPaddingNames[static_cast<int>(padding)])) return padding;
    }
    return ListPadding::usual;
}

void take_font_of_item(QStyleOptionViewItem& option)
{
    const QVariant font = option.index.data(Qt::FontRole);
    if (!font.canConvert<QFont>()) return;
    option.font = qvariant_cast<QFont>(font).resolve(option.font);
    option.fontMetrics = QFontMetrics(option.font);
}

QSize item_size_for_text(const QTableView* table, const QModelIndex& index, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.widget = table;
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.index = index;
    take_font_of_item(option);
    return table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table);
}

void apply_header_padding(QHeaderView* header, ListPadding padding)
{
    if (!takes_new_padding(header, kHeaderPadding, padding)) return;
    // The header's own sheet, set only while narrow, leaves every other header as the table's
    // sheet draws it.
    if (padding == ListPadding::usual) {
        header->setStyleSheet(QString());
        return;
    }
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { padding: 12px %1px; }").arg(list_side_padding(padding)));
}

void apply_cell_padding(QTableView* table, ListPadding padding)
{
    // The sheet's rules for the cells follow the property.
    if (!takes_new_padding(table, "cellPadding", padding)) return;
    // The sheet's rules for the cells are looked up again only for a widget polished anew.
    table->style()->unpolish(table);
    table->style()->polish(table);
}

void apply_column_menu_style(QMenu* menu) { menu->setProperty("look", QStringLiteral("column_menu")); }

QWidget* make_header_check_box_holder(QCheckBox* check_box)
{
    check_box->setTristate(false);
    check_box->setCursor(Qt::PointingHandCursor);
    check_box->setObjectName(QStringLiteral("HeaderTickAll"));

    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("HeaderTickHolder"));
    auto* holder_layout = new QHBoxLayout(holder);
    holder_layout->setContentsMargins(8, 0, 0, 0);
    holder_layout->setAlignment(Qt::AlignCenter);
    holder_layout->addWidget(check_box);
    return holder;
}
