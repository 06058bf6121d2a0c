#pragma once

#include <QDate>
#include <QString>

class QDateEdit;

// A stored date shown in a form's date box. The box shows the day the text names, in any form
// the reports print; the form saves the stored text itself back while the user has not picked
// another day, so it never rewrites a date it could not show as it is stored.
class StoredDate {
public:
    // Shows `stored` in `box`, or `otherwise` when the text names no day; an empty text is a
    // new record's, which has nothing to keep.
    void show(QDateEdit* box, const QString& stored, const QDate& otherwise);
    // The stored text while `box` still shows the day show() put there, else the box's day as
    // yyyy-MM-dd.
    QString text_of(const QDateEdit* box) const;

private:
    QString stored_;
    QDate shown_;
};
