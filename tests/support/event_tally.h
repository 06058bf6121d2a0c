#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>

// Counts the events of one type that each watched object receives, so that a test can tell
// which widgets a step restyled or moved.
class EventTally : public QObject {
public:
    explicit EventTally(QEvent::Type type) : type_(type) {}

    void watch(QObject* object) { object->installEventFilter(this); }
    int of(const QObject* object) const { return counts_.value(object); }
    void reset() { counts_.clear(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_) ++counts_[watched];
        return false;
    }

private:
    QEvent::Type type_;
    QHash<const QObject*, int> counts_;
};
