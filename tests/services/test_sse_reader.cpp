/*
 * Checks that a stream of server-sent events gives the same events however its bytes are cut on
 * arrival. read_in_pieces() feeds a fresh reader piece by piece and then closes it, and
 * described() turns the events into short texts to compare. The last two tests call feed()
 * directly, because they are about the moment at which an event comes out.
 */
#include "services/ai/sse_reader.h"

#include <QtTest>

namespace {

// The stream fed in pieces of `size` bytes (0: whole), then closed.
QList<SseEvent> read_in_pieces(const QByteArray& stream, int size)
{
    SseReader reader;
    QList<SseEvent> events;
    // Size 0 becomes a step one longer than the stream, so the loop runs once. A step of 0 would
    // never advance.
    const int step = size > 0 ? size : static_cast<int>(stream.size()) + 1;
    for (qsizetype at = 0; at < stream.size(); at += step) events += reader.feed(stream.mid(at, step));
    return events + reader.finish();
}

QStringList described(const QList<SseEvent>& events)
{
    QStringList lines;
    // An event without a name starts with the bar, so "data: one" is described as "|one".
    for (const SseEvent& event : events) lines << QString::fromUtf8(event.event + "|" + event.data);
    return lines;
}

}  // namespace

class SseReaderTest : public QObject {
    Q_OBJECT

private slots:
    void events_are_read_whatever_the_cuts_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("LF") << QByteArray("data: one\n\ndata: two\n\n") << QStringList{"|one", "|two"};
        QTest::newRow("CR LF") << QByteArray("data: one\r\n\r\ndata: two\r\n\r\n") << QStringList{"|one", "|two"};
        QTest::newRow("CR") << QByteArray("data: one\r\rdata: two\r\r") << QStringList{"|one", "|two"};
        // The name belongs to one event only, so the second comes out unnamed.
        QTest::newRow("event names") << QByteArray("event: error\ndata: {}\n\ndata: x\n\n")
                                     << QStringList{"error|{}", "|x"};
        QTest::newRow("comments and other fields")
            << QByteArray(": ping\nid: 7\nretry: 10\ndata: x\n\n") << QStringList{"|x"};
        QTest::newRow("no blank after the colon") << QByteArray("data:x\n\n") << QStringList{"|x"};
        QTest::newRow("only one blank removed") << QByteArray("data:  x\n\n") << QStringList{"| x"};
        QTest::newRow("lines of one event joined") << QByteArray("data: a\ndata: b\n\n") << QStringList{"|a\nb"};
        QTest::newRow("empty lines alone give nothing") << QByteArray("\n\n\r\n") << QStringList{};
        QTest::newRow("last event without its blank line")
            << QByteArray("data: a\n\ndata: b") << QStringList{"|a", "|b"};
        // Pieces of one to three bytes cut inside the four-byte emoji, so the reader must join
        // bytes without altering them.
        QTest::newRow("multi-byte text") << QByteArray("data: β 🩸 —\n\n") << QStringList{"|β 🩸 —"};
    }
    void events_are_read_whatever_the_cuts()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, expected);
        for (int size : {0, 1, 2, 3, 5}) {
            QCOMPARE(described(read_in_pieces(stream, size)), expected);
        }
    }

    void a_line_end_cut_between_cr_and_lf_ends_one_line()
    {
        SseReader reader;
        // The CR ends the line and the LF fed next belongs to it. Counted as a line end of its
        // own, that LF would make a blank line and release the event one feed too early.
        QCOMPARE(reader.feed("data: a\r").size(), 0);
        QCOMPARE(reader.feed("\n").size(), 0);
        const QList<SseEvent> events = reader.feed("\r\n");
        QCOMPARE(described(events), QStringList{"|a"});
    }

    void an_event_arrives_as_soon_as_it_is_complete()
    {
        SseReader reader;
        QCOMPARE(reader.feed("data: first\n").size(), 0);
        // The blank line releases the first event at once, while the unfinished "data: sec" waits
        // until finish().
        QCOMPARE(described(reader.feed("\ndata: sec")), QStringList{"|first"});
        QCOMPARE(described(reader.finish()), QStringList{"|sec"});
    }
};

QTEST_APPLESS_MAIN(SseReaderTest)
#include "test_sse_reader.moc"
