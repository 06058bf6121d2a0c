#pragma once

#include <QObject>
#include <QString>

// Tells every open phone row that the laboratory's default dialling code changed. One
// instance for the process, made on the first call of instance() and never destroyed.
class CountryCodeBroadcaster : public QObject {
    Q_OBJECT

public:
    static CountryCodeBroadcaster& instance();
    // Emits country_code_changed(code) once; the code is neither checked nor stored.
    void broadcast(const QString& code);

signals:
    void country_code_changed(const QString& code);

private:
    CountryCodeBroadcaster() = default;
};
