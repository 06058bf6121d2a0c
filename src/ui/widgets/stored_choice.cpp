#include "ui/widgets/stored_choice.h"

#include <QComboBox>

namespace {

QString value_at(const QComboBox* box, int index)
{
    if (index < 0) return {};
    const QVariant data = box->itemData(index);
    return data.isValid() ? data.toString() : box->itemText(index);
}

}  // namespace

void StoredChoice::start_new(QComboBox* box)
{
    drop_own_entry(box);
    box->setCurrentIndex(0);
    stored_.clear();
    kept_ = false;
}

void StoredChoice::show(QComboBox* box, const QString& stored)
{
    drop_own_entry(box);
    int index = -1;
    if (!stored.isEmpty()) {
        for (int entry = 0; entry < box->count() && index < 0; ++entry) {
            if (value_at(box, entry).compare(stored, Qt::CaseInsensitive) == 0) index = entry;
        }
        if (index < 0) {
            box->addItem(stored, stored);
            own_entry_ = true;
            index = box->count() - 1;
        }
    }
    box->setCurrentIndex(index);
    stored_ = stored;
    shown_ = index;
    kept_ = true;
}

QString StoredChoice::value_of(const QComboBox* box) const
{
    if (kept_ && box->currentIndex() == shown_) return stored_;
    return value_at(box, box->currentIndex());
}

void StoredChoice::drop_own_entry(QComboBox* box)
{
    if (own_entry_) box->removeItem(box->count() - 1);
    own_entry_ = false;
}
