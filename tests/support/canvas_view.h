#pragma once

#include "render/render_helpers.h"
#include "support/page_mouse.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointF>
#include <QtTest>

// The 794 x 1123 page canvas on a graphics scene, shown in a view whose viewport shows canvas
// units one to one, and a user's pointer gestures at canvas points sent to that viewport.
class CanvasView {
public:
    CanvasView()
    {
        scene.setSceneRect(0, 0, A4_WIDTH, A4_HEIGHT);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(A4_WIDTH, A4_HEIGHT);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) qWarning("The canvas view was never exposed.");
    }

    QWidget* viewport() const { return view.viewport(); }
    QPoint at(const QPointF& canvas) const { return view.mapFromScene(canvas); }

    void hover(const QPointF& p) { send_mouse_move(viewport(), at(p)); }
    void press(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(viewport(), button, Qt::NoModifier, at(p));
    }
    void drag_to(const QPointF& p) { send_mouse_move(viewport(), at(p), Qt::LeftButton); }
    void release(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(viewport(), button, Qt::NoModifier, at(p));
    }
    // Press at `from`, one move to `to`, release there.
    void drag(const QPointF& from, const QPointF& to)
    {
        hover(from);
        press(from);
        drag_to(to);
        release(to);
    }
    void double_click(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseDClick(viewport(), button, Qt::NoModifier, at(p));
    }
    void right_click(const QPointF& p) { send_right_click(viewport(), at(p)); }
    // The pointer leaves the view.
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(viewport(), &event);
    }
    Qt::CursorShape cursor() const { return viewport()->cursor().shape(); }

    // The scene is declared first so that the view lets go of it before it goes.
    QGraphicsScene scene;
    QGraphicsView view;
};
