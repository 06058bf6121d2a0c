#include "pages/page_design/preview_items/popup_field.h"

#include <utility>

namespace popup_rows {

PopupField separator() { return {QStringLiteral("separator"), {}, {}, {}, {}, {}, {}}; }
PopupField heading(const QString& label) { return {QStringLiteral("heading"), label, {}, {}, {}, {}, {}}; }
PopupField spin(const QString& key, const QString& label, int min, int max, std::optional<QString> suffix)
{
    return {QStringLiteral("spinbox"), label, key, min, max, std::move(suffix), {}};
}
PopupField color(const QString& key, const QString& label)
{
    return {QStringLiteral("color"), label, key, {}, {}, {}, {}};
}
PopupField check(const QString& key, const QString& label)
{
    return {QStringLiteral("checkbox"), label, key, {}, {}, {}, {}};
}
PopupField text(const QString& key, const QString& label)
{
    return {QStringLiteral("text"), label, key, {}, {}, {}, {}};
}
PopupField combo(const QString& key, const QString& label, const QStringList& options)
{
    return {QStringLiteral("combo"), label, key, {}, {}, {}, options};
}
PopupField slider(const QString& key, const QString& label, int min, int max)
{
    return {QStringLiteral("slider"), label, key, min, max, {}, {}};
}
PopupField file(const QString& key, const QString& label)
{
    return {QStringLiteral("file"), label, key, {}, {}, {}, {}};
}

QStringList line_styles()
{
    return {QStringLiteral("solid"), QStringLiteral("dashed"), QStringLiteral("dotted"), QStringLiteral("dash-dot"),
            QStringLiteral("dash-dot-dot")};
}

QList<PopupField> dimensions(int max_height)
{
    return {heading(QStringLiteral("📐 Dimensions")),
            spin(QStringLiteral("height"), QStringLiteral("Height"), 30, max_height),
            spin(QStringLiteral("width"), QStringLiteral("Width"), 100, 800), separator()};
}

QList<PopupField> border_group(const QString& title)
{
    return {heading(title), spin(QStringLiteral("border_width"), QStringLiteral("Width"), 0, 10),
            combo(QStringLiteral("border_style"), QStringLiteral("Style"), line_styles()),
            color(QStringLiteral("border_color"), QStringLiteral("Color"))};
}

QList<PopupField> sides_group(const QString& title, const QString& prefix)
{
    return {heading(title), spin(prefix + QStringLiteral("top"), QStringLiteral("Top"), 0, 100),
            spin(prefix + QStringLiteral("right"), QStringLiteral("Right"), 0, 100),
            spin(prefix + QStringLiteral("bottom"), QStringLiteral("Bottom"), 0, 100),
            spin(prefix + QStringLiteral("left"), QStringLiteral("Left"), 0, 100)};
}

}  // namespace popup_rows
