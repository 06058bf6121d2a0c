#pragma once

#include <QHash>
#include <QString>

class QLineEdit;
class QObject;
class QTextEdit;

// The stored texts a form's fields show. While a field still shows what show() put there, the
// form hands back the stored text itself, a null one and blanks at either end included, so an
// edit never rewrites a field the user did not touch; a field the user changed gives its text
// trimmed.
class StoredTexts {
public:
    // A new record's fields: nothing stored to keep.
    void start_new();
    // Shows `stored` in `field`, the start in view.
    void show(QLineEdit* field, const QString& stored);
    void show(QTextEdit* field, const QString& stored);
    QString text_of(const QLineEdit* field) const;
    QString text_of(const QTextEdit* field) const;

private:
    struct Shown {
        QString stored;
        QString shown;
    };
    QString text_of(const QObject* field, const QString& current) const;

    QHash<const QObject*, Shown> shown_;
};
