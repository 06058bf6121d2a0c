#pragma once

#include "pages/page_design/preview_items/properties_popup.h"
#include "unwired/pages/page_design/preview_items/item_signals.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

// Reading what a section item of the scene page drew (its child items) and driving the
// properties panel it opened, as a user sees and uses them.

template <class Kind>
QList<Kind*> drawn(const QList<QGraphicsItem*>& items)
{
    QList<Kind*> found;
    for (QGraphicsItem* item : items) {
        if (auto* kind = dynamic_cast<Kind*>(item)) found << kind;
    }
    return found;
}

// The drawn texts in drawing order, each as it reads.
inline QStringList drawn_texts(const QList<QGraphicsItem*>& items)
{
    QStringList texts;
    for (const QGraphicsTextItem* text : drawn<QGraphicsTextItem>(items)) texts << text->toPlainText();
    return texts;
}

// The first drawn text reading `text`; null when none does.
inline QGraphicsTextItem* drawn_text(const QList<QGraphicsItem*>& items, const QString& text)
{
    for (QGraphicsTextItem* item : drawn<QGraphicsTextItem>(items)) {
        if (item->toPlainText() == text) return item;
    }
    return nullptr;
}

// A drawn rectangle's place in its item's coordinates.
inline QRectF placed(const QGraphicsRectItem* rect) { return rect->rect().translated(rect->pos()); }

// Every settingsChanged an item sends, in order.
struct HeardSettings {
    explicit HeardSettings(ItemSignals& signals_object)
    {
        QObject::connect(&signals_object, &ItemSignals::settingsChanged, &signals_object,
                         [this](const QVariantMap& s) { heard << s; });
    }
    QList<QVariantMap> heard;
};

inline int panel_row_count(PropertiesPopup* popup)
{
    return popup->findChild<QScrollArea*>()->widget()->layout()->count();
}

// The editor row `index` of the panel, in the order of its fields.
inline QWidget* panel_row(PropertiesPopup* popup, int index)
{
    return popup->findChild<QScrollArea*>()->widget()->layout()->itemAt(index)->widget();
}

// Presses "applyBtn" or "closeBtn" and lets the panel go.
inline void press_popup_button(PropertiesPopup* popup, const char* name)
{
    QTest::mouseClick(popup->findChild<QPushButton*>(name), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
