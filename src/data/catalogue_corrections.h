#pragma once

class Db;

// Brings built-in references that earlier releases shipped wrong up to the catalogue's current
// text, in the built-in tests of an existing database, only where a row still holds the old
// shipped text: a reference the laboratory has edited is left as it is. Never commits.
void correct_shipped_references(Db& conn);
