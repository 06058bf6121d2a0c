/*
 * Builds a record form's card and title in the constructor and its button row in add_buttons();
 * the derived form puts its fields into card_layout between the two. Save runs the derived form's
 * checks, Close the callback given at construction. show_mode() switches the title and record_id
 * together, and a checked save hands that id on with the input.
 */
#include "pages/forms/record_form_widget.h"

#include "pages/forms/form_look.h"
#include "ui/message_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RecordFormWidget::RecordFormWidget(const QString& name, Titles titles, std::function<void()> on_cancel, QWidget* parent,
                                   int card_bottom_margin)
    : QWidget(parent), _titles(std::move(titles)), _on_cancel(std::move(on_cancel))
{
    setObjectName(name + QStringLiteral("Inner"));
    setProperty("look", QStringLiteral("record-form"));

    card = new FlatCard;
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(24, 20, 24, card_bottom_margin);
    card_layout->setSpacing(18);

    // Reads the member: the parameter `titles` was already moved from in the initializer list.
    header_label = new QLabel(_titles.add);
    header_label->setProperty("look", QStringLiteral("form-header"));
    card_layout->addWidget(header_label);
}

void RecordFormWidget::add_buttons()
{
    const FormButtons buttons = form_buttons();
    btn_cancel = buttons.close;
    btn_save = buttons.save;
    card_layout->addLayout(buttons.row);

    // The card gets its parent only here, when the form's layout takes it over. Call this once,
    // after the fields, as a widget holds one layout.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(card, 0, Qt::AlignTop);

    connect(btn_cancel, &QPushButton::clicked, this, [this] { _on_cancel(); });
    connect(btn_save, &QPushButton::clicked, this, &RecordFormWidget::on_save_clicked);
}

QGridLayout* RecordFormWidget::field_grid(int columns, int horizontal_spacing, int vertical_spacing)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(horizontal_spacing);
    grid->setVerticalSpacing(vertical_spacing);
    for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
    return grid;
}

void RecordFormWidget::show_mode(std::optional<qint64> stored_id)
{
    // Tests whether an id is present, not its value, so an id of 0 would still mean edit mode.
    header_label->setText(stored_id ? _titles.edit : _titles.add);
    record_id = stored_id;
}

void RecordFormWidget::show_validation_failure(const QString& message)
{
    show_warning(this, QStringLiteral("Validation Error"), message);
}
