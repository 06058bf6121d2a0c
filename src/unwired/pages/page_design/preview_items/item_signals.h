#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The signals of one section item: a graphics item is no QObject, so it owns one of these and
// its user connects here.
class ItemSignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Some of the section's settings changed; the map always holds "section" (the item's
    // section name) beside the changed keys.
    void settingsChanged(const QVariantMap& settings);
    // The user chose an image file for the section.
    void imageUploaded(const QString& section, const QString& image_path);
};
