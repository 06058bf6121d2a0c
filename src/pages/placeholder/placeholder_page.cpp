/*
 * Lays out a title heading above a short notice, both centred and coloured from the theme current
 * at construction.
 */
#include "pages/placeholder/placeholder_page.h"

#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent)
{
    const Theme& theme = ThemeManager::current();
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(title, this);
    // QLabel guesses the format by default; plain text shows a title that contains markup
    // characters exactly as given.
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg(theme.text_primary));
    auto* notice = new QLabel(QStringLiteral("This page is not available in this version yet."), this);
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;").arg(theme.text_secondary));
    // Only now do the labels get their places; the heading goes first to stand on top.
    layout->addWidget(heading);
    layout->addWidget(notice);
}
