#pragma once

#include <QString>

class Db;

// Where the report and receipt PDFs are saved: the stored report download folder as typed, else
// "Corvun" on the user's desktop.
QString report_download_folder(Db& conn);
