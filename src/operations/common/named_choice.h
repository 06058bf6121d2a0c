#pragma once

#include <QList>
#include <QString>

// A row a form picks by name: a centre, a clinic, a catalogue test.
struct NamedChoice {
    qint64 id = 0;
    QString name;
};

using NamedChoices = QList<NamedChoice>;
