/*
 * Makes small widgets without a parent and tags each with a dynamic `look` property, by which
 * selectors in a style sheet can tell them apart.
 */
#include "pages/receipts/receipt_form_look.h"

#include <QFrame>
#include <QLabel>

QLabel* receipt_look_label(const QString& text, const char* look)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QLatin1String(look));
    return label;
}

QLabel* receipt_section_heading(const QString& text) { return receipt_look_label(text, "receipt_section"); }

QFrame* receipt_divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setProperty("look", QStringLiteral("receipt_rule"));
    return line;
}
