#include "ui/widgets/stored_date.h"

#include "render/report_dates.h"

#include <QDateEdit>

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

}  // namespace

void StoredDate::show(QDateEdit* box, const QString& stored, const QDate& otherwise)
{
    const QDate named = read_report_date(stored);
    box->setDate(named.isValid() ? named : otherwise);
    stored_ = stored;
    shown_ = box->date();
}

QString StoredDate::text_of(const QDateEdit* box) const
{
    if (!stored_.isEmpty() && box->date() == shown_) return stored_;
    return box->date().toString(kIsoDate);
}
