/*
 * Cuts the incoming bytes into lines, gathers their fields in pending_ and hands out an event at
 * each empty line. The state lives between calls, so one reader serves one stream: feed() for each
 * chunk in order, then finish() once.
 */
#include "services/ai/sse_reader.h"

#include <utility>

QList<SseEvent> SseReader::feed(const QByteArray& chunk)
{
    QList<SseEvent> done;
    for (const char c : chunk) {
        // Drops the LF of a CR LF pair, even when it opens the next chunk; taken as an empty line,
        // it would end the event too early.
        if (after_cr_ && c == '\n') {
            after_cr_ = false;
            continue;
        }
        after_cr_ = c == '\r';
        if (c == '\r' || c == '\n') {
            take_line(done);
        } else {
            line_.append(c);
        }
    }
    return done;
}

QList<SseEvent> SseReader::finish()
{
    QList<SseEvent> done;
    if (!line_.isEmpty()) take_line(done);
    dispatch(done);
    return done;
}

void SseReader::take_line(QList<SseEvent>& done)
{
    const QByteArray line = std::exchange(line_, {});
    if (line.isEmpty()) {
        dispatch(done);
        return;
    }
    if (line.startsWith(':')) return;
    const qsizetype colon = line.indexOf(':');
    const QByteArray field = colon < 0 ? line : line.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
    // Only one space belongs to the syntax: "data:  x" keeps " x".
    if (value.startsWith(' ')) value.remove(0, 1);
    if (field == "data") {
        if (has_data_) pending_.data.append('\n');
        pending_.data.append(value);
        has_data_ = true;
    } else if (field == "event") {
        pending_.event = value;
    }
}

void SseReader::dispatch(QList<SseEvent>& done)
{
    // An event without a data line is dropped, and its name is cleared with it.
    if (has_data_) done.append(pending_);
    pending_ = {};
    has_data_ = false;
}
