#pragma once

#include <QtGlobal>

class Db;

// How many accounts are stored; none until the first registration.
qint64 user_account_count(Db& conn);
