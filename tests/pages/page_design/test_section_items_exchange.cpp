// How the owner of the scene page exchanges settings with the patient, result table, notes and
// pathologist items: merges in with a redraw of fill and border, never a word or a resize, and
// every key carried through to the next announcement.
#include "support/canvas_view.h"
#include "support/section_drawing.h"
#include "support/section_probe.h"
#include "unwired/pages/page_design/preview_items/content_item.h"
#include "unwired/pages/page_design/preview_items/notes_item.h"
#include "unwired/pages/page_design/preview_items/pathologist_item.h"
#include "unwired/pages/page_design/preview_items/patient_info_item.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Any of the four items, built on the same rectangle, with its inner state read back.
struct Section {
    // Only the four exact kind names build an item; any other leaves `item` null, which the
    // helpers below would dereference. Once added, the item belongs to the scene, so there is no
    // delete here and a Section must not be used after its canvas is gone.
    Section(CanvasView& canvas, const QString& kind)
    {
        const QRectF r(20, 300, 754, 120);
        if (kind == "patient") item = new SectionProbe<PatientInfoItem>(r.x(), r.y(), r.width(), r.height());
        if (kind == "content") item = new SectionProbe<ContentItem>(r.x(), r.y(), r.width(), r.height());
        if (kind == "notes") item = new SectionProbe<NotesItem>(r.x(), r.y(), r.width(), r.height());
        if (kind == "pathologist") item = new SectionProbe<PathologistItem>(r.x(), r.y(), r.width(), r.height());
        canvas.scene.addItem(item);
    }
    // The border rectangles the item holds now.
    QList<QGraphicsRectItem*> borders() const
    {
        // Each probe is its own template type, so the casts are tried in turn and a mismatch gives
        // null. The last cast is used unchecked because the constructor's four kinds leave only
        // the pathologist item by then.
        if (auto* p = dynamic_cast<SectionProbe<PatientInfoItem>*>(item)) return p->_border_items;
        if (auto* p = dynamic_cast<SectionProbe<ContentItem>*>(item)) return p->_border_items;
        if (auto* p = dynamic_cast<SectionProbe<NotesItem>*>(item)) return p->_border_items;
        return dynamic_cast<SectionProbe<PathologistItem>*>(item)->_border_items;
    }
    // Handed out as a QPointer, so a popup that has since been destroyed reads as null instead of
    // dangling.
    QPointer<PropertiesPopup> popup() const
    {
        if (auto* p = dynamic_cast<SectionProbe<PatientInfoItem>*>(item)) return p->_current_popup;
        if (auto* p = dynamic_cast<SectionProbe<ContentItem>*>(item)) return p->_current_popup;
        if (auto* p = dynamic_cast<SectionProbe<NotesItem>*>(item)) return p->_current_popup;
        return dynamic_cast<SectionProbe<PathologistItem>*>(item)->_current_popup;
    }
    InteractiveAreaItem* item = nullptr;
};

// The row name equals the value, so a failing row names its section in the test log.
void add_kind_rows()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"patient", "content", "notes", "pathologist"}) QTest::newRow(kind) << kind;
}

}  // namespace

class TestSectionItemsExchange : public QObject {
    Q_OBJECT

private slots:
    void apply_settings_merges_and_redraws_in_silence_data() { add_kind_rows(); }
    void apply_settings_merges_and_redraws_in_silence()
    {
        QFETCH(QString, kind);
        CanvasView canvas;
        Section s(canvas, kind);
        QSignalSpy changed(&s.item->item_signals, &ItemSignals::settingsChanged);
        const QVariantMap built = s.item->get_settings();
        // An empty merge must add, drop and change nothing, hence the comparison with the snapshot
        // taken just before.
        s.item->apply_settings({});
        QCOMPARE(s.item->get_settings(), built);
        // Three sorts of key in one merge: a colour that redraws, geometry that is stored without
        // moving the item, and a key foreign to the section.
        s.item->apply_settings({{"bg_color", "#FF0000"}, {"height", 300}, {"width", 200}, {"x", 90}, {"lab_key", 7}});
        QCOMPARE(s.item->brush().color(), QColor("#FF0000"));
        // A second empty merge shows that earlier values stay merged in and are not reset to the
        // built ones.
        s.item->apply_settings({});
        QCOMPARE(s.item->brush().color(), QColor("#FF0000"));
        // The stored height is 300 while the drawn rectangle keeps 120: geometry keys are held as
        // settings, not acted on.
        QCOMPARE(s.item->rect(), QRectF(20, 300, 754, 120));
        const QVariantMap now = s.item->get_settings();
        QCOMPARE(now.value("height"), QVariant(300));
        QCOMPARE(now.value("lab_key"), QVariant(7));

        // "wavy" names no known style, so the pen is expected to fall back to a solid line.
        s.item->apply_settings({{"border_width", 2}, {"border_style", "wavy"}, {"border_color", "#3949AB"}});
        QCOMPARE(s.borders().size(), 1);
        QCOMPARE(s.borders().first()->pen(), QPen(QColor("#3949AB"), 2, Qt::SolidLine));
        QCOMPARE(s.borders().first()->rect(), QRectF(20, 300, 754, 120));
        // Width 0 removes the border rectangle altogether; it does not leave one with a zero-width
        // pen.
        s.item->apply_settings({{"border_width", 0}});
        QVERIFY(s.borders().isEmpty());
        // Covers all five merges above, since the spy was connected before the first of them.
        QCOMPARE(changed.count(), 0);

        // A key the section does not use travels with the panel's announcement.
        HeardSettings announced(s.item->item_signals);
        // The point lies inside the item, which spans 20 to 774 across and 300 to 420 down, so the
        // click opens this section's popup.
        canvas.right_click(QPointF(400, 360));
        QVERIFY(s.popup());
        press_popup_button(s.popup(), "applyBtn");
        QCOMPARE(announced.heard.size(), 1);
        QCOMPARE(announced.heard.first().value("lab_key"), QVariant(7));
        QCOMPARE(announced.heard.first().value("section"), QVariant(kind));
    }
};

QTEST_MAIN(TestSectionItemsExchange)
#include "test_section_items_exchange.moc"
