#pragma once

#include "fakes/loopback_http_server.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

// The fields of a form a request carried, in order: an URL-encoded body or a multipart one,
// whose file parts are listed under their field names with the file's bytes.
inline QList<QPair<QString, QByteArray>> sent_form(const LoopbackHttpServer::Request& request)
{
    QList<QPair<QString, QByteArray>> fields;
    const QByteArray type = request.headers.value("content-type");
    if (!type.startsWith("multipart/form-data; boundary=")) {
        for (const auto& [name, value] : QUrlQuery(QString::fromUtf8(request.body)).queryItems(QUrl::FullyDecoded))
            fields.append({name, value.toUtf8()});
        return fields;
    }
    const QByteArray boundary = "--" + type.mid(type.indexOf('=') + 1);
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        if (request.body.mid(start, 2) == "--") break;
        const qsizetype next = request.body.indexOf("\r\n" + boundary, start);
        if (next < 0) break;
        const QByteArray part = request.body.mid(start + 2, next - start - 2);
        const qsizetype body_at = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(body_at);
        const qsizetype name_at = head.indexOf("name=\"") + 6;
        fields.append(
            {QString::fromUtf8(head.mid(name_at, head.indexOf('"', name_at) - name_at)), part.mid(body_at + 4)});
        at = next + 2;
    }
    return fields;
}

// The names of the fields, in order.
inline QStringList sent_field_names(const LoopbackHttpServer::Request& request)
{
    QStringList names;
    for (const auto& field : sent_form(request)) names.append(field.first);
    return names;
}

// The value of the field `name`; empty when it was not sent.
inline QByteArray sent_field(const LoopbackHttpServer::Request& request, const QString& name)
{
    for (const auto& field : sent_form(request)) {
        if (field.first == name) return field.second;
    }
    return {};
}

// What one upload of a template should have sent.
struct ExpectedUpload {
    QByteArray method;
    QByteArray path;
    QStringList fields;  // the form's field names, in order
    QByteArray name;
    QByteArray template_type;  // checked when "template_type" is among the fields
};

// Whether `server` took exactly the one request `expected` describes; a difference fails the
// running test where it is found.
inline bool sent_one_upload(const LoopbackHttpServer& server, const ExpectedUpload& expected)
{
    const QList<LoopbackHttpServer::Request> sent = server.requests();
    if (!QTest::qCompare(sent.size(), 1, "requests", "1", __FILE__, __LINE__)) return false;
    const LoopbackHttpServer::Request& request = sent.first();
    if (!QTest::qCompare(request.method, expected.method, "method", "expected", __FILE__, __LINE__)
        || !QTest::qCompare(request.path(), expected.path, "path", "expected", __FILE__, __LINE__)
        || !QTest::qCompare(sent_field_names(request), expected.fields, "fields", "expected", __FILE__, __LINE__)
        || !QTest::qCompare(sent_field(request, "name"), expected.name, "name", "expected", __FILE__, __LINE__))
        return false;
    return !expected.fields.contains("template_type")
           || QTest::qCompare(sent_field(request, "template_type"), expected.template_type, "template_type", "expected",
                              __FILE__, __LINE__);
}
