#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

// The invoice design keys as the HTML receipt reads them, each with its own default. Every value
// comes back ready to be written into the document: texts HTML-escaped (both quotes included), a
// colour that is not #RRGGBB as its default, a size that is not a finite number as its default,
// an alignment outside left, center, right and justify as its default.
class ReceiptHtmlDesign {
public:
    explicit ReceiptHtmlDesign(QVariantMap design) : design_(std::move(design)) {}

    QString text(const QString& key, const QString& fallback) const;
    QString color(const QString& key, const QString& fallback) const;
    double number(const QString& key, double fallback) const;
    // The number as CSS takes it: 12, 12.5.
    QString size(const QString& key, double fallback) const;
    bool flag(const QString& key, bool fallback) const;
    QString alignment(const QString& key, const QString& fallback) const;
    // The stored text as it is, for comparing and for defaults of other keys.
    QString raw_text(const QString& key, const QString& fallback = {}) const;
    QStringList list(const QString& key, const QStringList& fallback) const;

private:
    QVariantMap design_;
};

// `text` escaped for HTML text and attribute values: & < > " and '.
QString html_escaped(const QString& text);
// A number as CSS takes it, without a needless fraction.
QString css_number(double value);
