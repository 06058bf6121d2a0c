#pragma once

#include <QList>
#include <QString>

// A pathologist who signs a report, as the signature block prints them: the lines under the
// signature and their own signature image (a stored path; empty for none, when the template's
// image stands in).
struct SigningPathologist {
    QString name{};
    QString designation{};
    QString education{};
    QString signature{};
};

using SigningPathologists = QList<SigningPathologist>;
