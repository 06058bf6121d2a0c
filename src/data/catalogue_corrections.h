#pragma once

class Db;

// Brings built-in references that earlier releases shipped wrong up to the catalogue's current
// text, in the built-in tests of an existing database, only where a row still holds the old
// shipped text: a reference the laboratory has edited is left as it is. All or nothing; a
// database error is logged, not raised. Never commits what the caller left pending.
void correct_shipped_references(Db& conn);
