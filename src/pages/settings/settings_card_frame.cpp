#include "pages/settings/settings_card_frame.h"

#include "ui/icons.h"
#include "ui/restyle.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout* settings_card_layout(QWidget* card)
{
    card->setAttribute(Qt::WA_StyledBackground, true);
    // Scoped to the card: unscoped, the surface colour would paint every label of a framed box.
    card->setObjectName(QStringLiteral("settings_card"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(30, 20, 30, 30);
    layout->setSpacing(16);
    return layout;
}

void show_status_tone(QWidget* line, const QString& tone) { restyle(line, "tone", tone); }

QWidget* create_section_header(const QString& title, const QString& icon_name)
{
    auto* container = new QWidget();
    container->setProperty("look", QStringLiteral("settings_section"));
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 10, 0, 5);
    layout->setSpacing(12);
    auto* icon = new QLabel();
    icon->setPixmap(get_icon_pixmap(icon_name, current_theme.primary, 22));
    layout->addWidget(icon);
    auto* text = new QLabel(title);
    // Its font from the application sheet, which a setFont would lose to.
    text->setProperty("look", QStringLiteral("settings_section_title"));
    layout->addWidget(text);
    layout->addStretch();
    return container;
}

QFrame* create_divider()
{
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    // A styled frame draws no line of its own: the 1 px background above the margin is the line.
    line->setFixedHeight(11);
    line->setProperty("look", QStringLiteral("settings_divider"));
    return line;
}

QHBoxLayout* save_section_footer(const QString& label, QPushButton*& button, const std::function<void()>& callback)
{
    auto* row = new QHBoxLayout();
    row->addStretch();
    button = new PrimaryButton(label);
    button->setFixedHeight(36);
    button->setMinimumWidth(140);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [callback] { callback(); });
    row->addWidget(button);
    return row;
}

QLabel* settings_form_label(const QString& text, FormLabelWidth width)
{
    auto* label = new QLabel(text);
    static const QString looks[] = {QStringLiteral("settings_form_label_narrow"), QStringLiteral("settings_form_label"),
                                    QStringLiteral("settings_form_label_wide")};
    label->setProperty("look", looks[static_cast<int>(width)]);
    return label;
}

QFormLayout* settings_form(int vertical_spacing)
{
    auto* form = new QFormLayout();
    form->setVerticalSpacing(vertical_spacing);
    form->setFormAlignment(Qt::AlignLeft);
    return form;
}
