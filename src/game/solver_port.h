#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "table/table.h"

// The one door between the game and the solver: a table in, a verdict and a
// winning line out. Card ids and pile indices are the game's own.
struct SolverTable : table::Table {
    int drawCount = 1;
    int recyclesLeft = -1;  // passes through the stock still allowed; -1 = no limit

    bool operator==(const SolverTable& other) const;
    bool operator!=(const SolverTable& other) const { return !(*this == other); }
};

// One action of a winning line, as a player makes it.
struct SolverStep {
    enum class Kind { Draw, Recycle, ToColumn, ToFoundation };
    Kind kind = Kind::Draw;
    int card = -1;  // ToColumn, ToFoundation: the card moved (with what lies on it)
    int to = 0;     // the column or foundation it goes to
};

struct SolverAnswer {
    enum class Verdict { Winnable, Lost, Unknown };
    Verdict verdict = Verdict::Unknown;
    std::vector<SolverStep> line;  // a win from the table when winnable
    std::uint64_t nodes = 0;       // tables the search visited
};

// Searches at most nodeLimit tables (0 = no limit). Unknown when the budget ran
// out, or when the only win found needs more passes through the stock than
// the table allows.
// A true `cancelled`, asked every few thousand tables, gives up at once (Unknown).
SolverAnswer solvePosition(const SolverTable& table, std::uint64_t nodeLimit,
                           const std::function<bool()>& cancelled = {});

// The table after the step, by the model's rules; false when it does not fit.
bool applyStep(SolverTable& table, const SolverStep& step);

// "winnable", "lost", "unknown".
const char* verdictName(SolverAnswer::Verdict verdict);
