/*
 * Stacks a top line with crumbs and actions, a title row and an optional description. The crumbs
 * become one rich-text label, coloured from the theme at construction, so they keep those colours
 * after a theme change. Action widgets come later, through add_action, into a layout that starts
 * empty.
 */
#include "unwired/ui/widgets/page_header.h"

#include "ui/style/area_sheets.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Crumbs are plain text: escaped before they go into the rich-text label.
QString breadcrumb_html(const QString& breadcrumb)
{
    const Theme& t = current_theme;
    // Every slash separates, so a crumb can't contain one. "Home / Lab / Users" gives three
    // trimmed crumbs, with "Users" bold in the primary colour; "A//B" keeps an empty crumb in the
    // middle.
    const QStringList segments = breadcrumb.split(QLatin1Char('/'));
    QStringList spans;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString crumb = segments[i].trimmed().toHtmlEscaped();
        if (i == segments.size() - 1) {
            // Both values go into one arg() call, which fills the places in a single pass. With
            // chained calls, a crumb containing "%1" could be taken for a place to fill.
            spans << QStringLiteral("<span style='color: %1; font-weight: bold;'>%2</span>").arg(t.primary, crumb);
        } else {
            spans << QStringLiteral("<span style='color: %1;'>%2</span>").arg(t.text_secondary, crumb);
        }
    }
    return spans.join(QStringLiteral(" <span style='color: %1;'>\u203A</span> ").arg(t.border));
}

}  // namespace

PageHeader::PageHeader(const QString& title, const QString& breadcrumb, const QString& description, QWidget* parent)
    : QWidget(parent)
{
    const Theme& t = current_theme;
    setObjectName(QStringLiteral("PageHeader"));
    setStyleSheet(page_header_sheet(t));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    if (!breadcrumb.isEmpty()) {
        auto* crumbs = new QLabel(breadcrumb_html(breadcrumb));
        crumbs->setTextFormat(Qt::RichText);
        crumbs->setObjectName(QStringLiteral("PageHeaderCrumbs"));
        top->addWidget(crumbs);
    }
    // Added even without crumbs, since it is what pushes the action area to the right.
    top->addStretch();
    action_layout = new QHBoxLayout;
    action_layout->setSpacing(8);
    top->addLayout(action_layout);
    outer->addLayout(top);

    auto* title_row = new QHBoxLayout;
    title_row->setContentsMargins(0, 0, 0, 0);
    title_row->setSpacing(12);
    auto* accent = new QFrame;
    accent->setFixedSize(4, 28);
    accent->setObjectName(QStringLiteral("PageHeaderAccent"));
    title_row->addWidget(accent);
    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("PageHeaderTitle"));
    title_row->addWidget(title_label);
    title_row->addStretch();
    outer->addLayout(title_row);

    if (!description.isEmpty()) {
        auto* description_label = new QLabel(description);
        description_label->setObjectName(QStringLiteral("PageHeaderDescription"));
        outer->addWidget(description_label);
    }
    // The gap below the header is part of the widget, so a page doesn't need to add its own.
    outer->addSpacing(t.spacing_lg);
}

void PageHeader::add_action(QWidget* widget) { action_layout->addWidget(widget); }
