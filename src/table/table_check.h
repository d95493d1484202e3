#pragma once
// Whether a table from outside (a file, a command line) is one that play can
// reach the like of.
#include <string>

#include "table/table.h"

namespace table {

// Empty for a consistent table: all 52 cards once, columns whose face-up
// cards are a run under a face-up top, foundations built from their ace in
// one suit. Otherwise says what is wrong.
std::string inconsistency(const Table& table);

}  // namespace table
