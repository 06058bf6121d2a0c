#pragma once

#include "operations/reports/report_header.h"

#include <QString>

// "First Last - Tests.pdf" without the characters file names may not hold nor the leading dots
// that would hide the file, cut to the 255 bytes a file name may take.
QString report_pdf_file_name(const ReportHeader& report);
