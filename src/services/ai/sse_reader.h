#pragma once

#include <QByteArray>
#include <QList>

// Reads a server-sent event stream as it arrives. Lines end with LF, CR or CR LF and may be cut
// anywhere by the network, even inside a line end or a multi-byte character: bytes are kept
// until their line is complete, and the data is handed on as bytes, so text is decoded only
// once whole.
struct SseEvent {
    QByteArray event;  // the "event:" field, empty when the server gave none
    QByteArray data;   // the "data:" lines joined with LF
};

class SseReader {
public:
    // The events that the bytes complete (an event ends at an empty line).
    QList<SseEvent> feed(const QByteArray& chunk);
    // The event still open when the stream has ended.
    QList<SseEvent> finish();

private:
    void take_line(QList<SseEvent>& done);
    void dispatch(QList<SseEvent>& done);

    QByteArray line_;
    bool after_cr_ = false;
    bool has_data_ = false;
    SseEvent pending_;
};
