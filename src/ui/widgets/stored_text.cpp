#include "ui/widgets/stored_text.h"

#include "ui/widgets/inputs.h"

#include <QLineEdit>
#include <QTextEdit>

void StoredTexts::start_new() { shown_.clear(); }

void StoredTexts::show(QLineEdit* field, const QString& stored)
{
    show_from_start(field, stored);
    shown_.insert(field, {.stored = stored, .shown = field->text()});
}

void StoredTexts::show(QTextEdit* field, const QString& stored)
{
    field->setPlainText(stored);
    shown_.insert(field, {.stored = stored, .shown = field->toPlainText()});
}

QString StoredTexts::text_of(const QLineEdit* field) const { return text_of(field, field->text()); }

QString StoredTexts::text_of(const QTextEdit* field) const { return text_of(field, field->toPlainText()); }

QString StoredTexts::text_of(const QObject* field, const QString& current) const
{
    const auto shown = shown_.constFind(field);
    if (shown != shown_.cend() && current == shown->shown) return shown->stored;
    return current.trimmed();
}
