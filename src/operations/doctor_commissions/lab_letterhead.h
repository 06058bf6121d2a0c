#pragma once

#include <QString>

class Db;

// The laboratory's identity at the head of a printed statement, from the system settings.
struct LabLetterhead {
    QString company_name;  // "Laboratory Name" when none is set
    QString tagline;
    QString address;
    QString logo_file;  // the logo's absolute path; empty when none is set or the file is missing
    QString currency;   // "₹" when none is set
};

LabLetterhead read_lab_letterhead(Db& conn);
