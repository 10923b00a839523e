// Step-by-step technique solver used to rate the bank's puzzles.
#include "Grader.h"

#include <bit>

namespace velmor {

namespace {

int pop(unsigned mask) {
    return std::popcount(mask);
}

// The cell at position k of line `line`: rows when byRow, else columns.
int lineCell(bool byRow, int line, int k) {
    return byRow ? line * 9 + k : k * 9 + line;
}

} // namespace

const char* techniqueName(Technique technique) {
    switch (technique) {
    case Technique::Singles:
        return "singles";
    case Technique::LockedCandidates:
        return "locked candidates";
    case Technique::Subsets:
        return "pairs/triples/quads";
    case Technique::Fish:
        return "fish";
    case Technique::Wings:
        return "wings";
    case Technique::Chains:
        return "chains";
    case Technique::Guessing:
        return "needs guessing";
    }
    // Returned only for a value outside the listed techniques.
    return "?";
}

Grader::Grader(const Cells& givens) {
    // Every cell starts with all nine digits; each given then clears its digit from its peers.
    candidates_.fill(kAllDigits);
    for (int c = 0; c < 81; ++c) {
        if (givens[c] != 0) {
            place(c, givens[c]);
        }
    }
}

Grader::Grader(const Cells& values, const Candidates& candidates)
    : values_(values), candidates_(candidates) {
    for (int c = 0; c < 81; ++c) {
        if (values_[c] != 0) {
            candidates_[c] = digitBit(values_[c]);
        }
    }
}

void Grader::place(int cell, int digit) {
    const Mask bit = digitBit(digit);
    values_[cell] = static_cast<std::uint8_t>(digit);
    candidates_[cell] = bit;
    for (const int p : geometry().peers[cell]) {
        // Filled peers keep their single bit, so only open cells lose the digit.
        if (values_[p] == 0) {
            candidates_[p] = static_cast<Mask>(candidates_[p] & ~bit);
        }
    }
}

void Grader::apply(const Step& step) {
    for (const auto& [cell, digit] : step.placements) {
        // Placements and eliminations on cells that are already filled are ignored.
        if (values_[cell] == 0) {
            place(cell, digit);
        }
    }
    for (const auto& [cell, digit] : step.eliminations) {
        if (values_[cell] == 0) {
            candidates_[cell] = static_cast<Mask>(candidates_[cell] & ~digitBit(digit));
        }
    }
}

// Techniques are tried cheapest first and the first step found is returned, so each step uses the
// easiest technique available at that point; naked and hidden subsets alternate by size before any
// fish is tried.
std::optional<Step> Grader::nextStep() const {
    if (auto s = singles()) {
        return s;
    }
    if (auto s = lockedCandidates()) {
        return s;
    }
    for (int size = 2; size <= 4; ++size) {
        if (auto s = nakedSubset(size)) {
            return s;
        }
        if (auto s = hiddenSubset(size)) {
            return s;
        }
    }
    for (int size = 2; size <= 4; ++size) {
        if (auto s = fish(size)) {
            return s;
        }
    }
    if (auto s = xyWing()) {
        return s;
    }
    if (auto s = xyzWing()) {
        return s;
    }
    if (auto s = xChain()) {
        return s;
    }
    return xyChain();
}

// Applies steps until no technique finds one, and keeps the hardest technique used, compared by
// the enum's declared order.
Grade Grader::run() {
    Grade grade;
    while (auto step = nextStep()) {
        if (step->technique > grade.hardest) {
            grade.hardest = step->technique;
        }
        apply(*step);
        ++grade.steps;
    }
    grade.grid = values_;
    // An unfinished grid means the techniques ran out, so the puzzle is graded as needing guessing
    // whatever steps came before.
    grade.solved = countGivens(values_) == 81;
    if (!grade.solved) {
        grade.hardest = Technique::Guessing;
    }
    return grade;
}

std::optional<Step> Grader::singles() const {
    for (int c = 0; c < 81; ++c) {
        // A naked single: the open cell has only one candidate left.
        if (values_[c] == 0 && pop(candidates_[c]) == 1) {
            return Step{Technique::Singles, {{c, lowestDigit(candidates_[c])}}, {}};
        }
        // An open cell with no candidate ends the singles search for this call.
        if (values_[c] == 0 && candidates_[c] == 0) {
            return std::nullopt; // a contradiction: no step is sound to report
        }
    }
    for (const auto& unit : geometry().units) {
        unsigned once = 0;
        unsigned twice = 0;
        unsigned placed = 0;
        for (const int c : unit) {
            if (values_[c] != 0) {
                placed |= digitBit(values_[c]);
            } else {
                // `twice` gathers digits already met in an earlier open cell of the unit; for
                // example, candidates {1,2} and {2,3} give once {1,2,3} and twice {2}.
                twice |= once & candidates_[c];
                once |= candidates_[c];
            }
        }
        // Digits with exactly one open place that are not yet placed in the unit are hidden
        // singles.
        const unsigned single = once & ~twice & ~placed;
        if (single != 0) {
            // Keeps only the lowest set bit: 0b0110 gives 0b0010, which is digit 2.
            const Mask bit = static_cast<Mask>(single & (0u - single));
            for (const int c : unit) {
                if (values_[c] == 0 && (candidates_[c] & bit)) {
                    return Step{Technique::Singles, {{c, lowestDigit(bit)}}, {}};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> Grader::lockedCandidates() const {
    const Geometry& g = geometry();
    for (int d = 1; d <= 9; ++d) {
        const Mask bit = digitBit(d);
        // Pointing: the digit's cells in a box share one row or column.
        // Claiming: the digit's cells in a row or column share one box.
        for (int u = 0; u < 27; ++u) {
            int rowMask = 0;
            int colMask = 0;
            int boxMask = 0;
            int count = 0;
            for (const int c : g.units[u]) {
                if (values_[c] == 0 && (candidates_[c] & bit)) {
                    // Bit masks of the rows, columns and boxes that the digit's open places fall
                    // in; a single set bit means they all share that unit.
                    rowMask |= 1 << rowOf(c);
                    colMask |= 1 << columnOf(c);
                    boxMask |= 1 << boxOf(c);
                    ++count;
                }
            }
            // Fewer than two places are left to the other rules.
            if (count < 2) {
                continue;
            }
            int target = -1; // the unit the digit is locked into
            // A box (units 18..26) gives pointing into a row or column; a row or column gives
            // claiming into a box.
            if (u >= 18) {
                if (pop(static_cast<unsigned>(rowMask)) == 1) {
                    target = std::countr_zero(static_cast<unsigned>(rowMask));
                } else if (pop(static_cast<unsigned>(colMask)) == 1) {
                    target = 9 + std::countr_zero(static_cast<unsigned>(colMask));
                }
            } else if (pop(static_cast<unsigned>(boxMask)) == 1) {
                target = 18 + std::countr_zero(static_cast<unsigned>(boxMask));
            }
            if (target < 0) {
                continue;
            }
            Step step{Technique::LockedCandidates, {}, {}};
            // Eliminations are the target unit's cells that still hold the digit and lie outside
            // the source unit.
            for (const int c : g.units[target]) {
                bool inSource = false;
                for (const int s : g.units[u]) {
                    inSource = inSource || s == c;
                }
                if (!inSource && values_[c] == 0 && (candidates_[c] & bit)) {
                    step.eliminations.emplace_back(c, d);
                }
            }
            if (!step.eliminations.empty()) {
                return step;
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> Grader::nakedSubset(int size) const {
    for (const auto& unit : geometry().units) {
        unsigned openMask = 0;
        for (int k = 0; k < 9; ++k) {
            if (values_[unit[k]] == 0) {
                openMask |= 1u << k;
            }
        }
        // With no more open cells than `size`, no other cell is left to eliminate from.
        if (pop(openMask) <= size) {
            continue;
        }
        // Bit k of `pick` selects the unit's k-th cell; only subsets of exactly `size` open cells
        // are tried.
        for (unsigned pick = 0; pick < 512; ++pick) {
            if (pop(pick) != size || (pick & ~openMask) != 0) {
                continue;
            }
            unsigned digits = 0;
            for (int k = 0; k < 9; ++k) {
                if (pick & (1u << k)) {
                    digits |= candidates_[unit[k]];
                }
            }
            // `size` cells whose candidates together hold exactly `size` digits must take those
            // digits, so no other open cell of the unit can hold them.
            if (pop(digits) != size) {
                continue;
            }
            Step step{Technique::Subsets, {}, {}};
            for (int k = 0; k < 9; ++k) {
                const int c = unit[k];
                // Only open cells outside the picked ones lose the subset's digits.
                if ((openMask & ~pick & (1u << k)) && (candidates_[c] & digits)) {
                    for (unsigned m = candidates_[c] & digits; m != 0; m &= m - 1) {
                        step.eliminations.emplace_back(c, lowestDigit(m));
                    }
                }
            }
            if (!step.eliminations.empty()) {
                return step;
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> Grader::hiddenSubset(int size) const {
    for (const auto& unit : geometry().units) {
        // places[d] is a bit mask of the unit positions where digit d is open; index 0 is unused.
        std::array<unsigned, 10> places{};
        unsigned available = 0;
        for (int k = 0; k < 9; ++k) {
            const int c = unit[k];
            if (values_[c] != 0) {
                continue;
            }
            for (unsigned m = candidates_[c]; m != 0; m &= m - 1) {
                const int d = lowestDigit(m);
                places[d] |= 1u << k;
                available |= digitBit(d);
            }
        }
        if (pop(available) <= size) {
            continue;
        }
        // Here `pick` is a digit mask, with bit d - 1 for digit d, matching `available`.
        for (unsigned pick = 0; pick < 512; ++pick) {
            if (pop(pick) != size || (pick & ~available) != 0) {
                continue;
            }
            unsigned cells = 0;
            for (unsigned m = pick; m != 0; m &= m - 1) {
                cells |= places[lowestDigit(m)];
            }
            // `size` digits confined to `size` cells must fill them, so every other digit leaves
            // those cells; for example, digits 4 and 7 found only in positions 0 and 5 clear
            // everything else from those two cells.
            if (pop(cells) != size) {
                continue;
            }
            Step step{Technique::Subsets, {}, {}};
            for (int k = 0; k < 9; ++k) {
                if (cells & (1u << k)) {
                    const int c = unit[k];
                    for (unsigned m = candidates_[c] & ~pick; m != 0; m &= m - 1) {
                        step.eliminations.emplace_back(c, lowestDigit(m));
                    }
                }
            }
            if (!step.eliminations.empty()) {
                return step;
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> Grader::fish(int size) const {
    for (int d = 1; d <= 9; ++d) {
        const Mask bit = digitBit(d);
        for (const bool byRow : {true, false}) {
            // lines[line] marks the positions across the line where the digit is open: the columns
            // of a row, or the rows of a column.
            std::array<unsigned, 9> lines{};
            unsigned eligible = 0;
            for (int line = 0; line < 9; ++line) {
                for (int k = 0; k < 9; ++k) {
                    const int c = lineCell(byRow, line, k);
                    if (values_[c] == 0 && (candidates_[c] & bit)) {
                        lines[line] |= 1u << k;
                    }
                }
                const int n = pop(lines[line]);
                // Lines with one place are left to singles; a line with more than `size` places
                // cannot be part of this fish.
                if (n >= 2 && n <= size) {
                    eligible |= 1u << line;
                }
            }
            // Bit `line` of `pick` chooses a base line, and only eligible lines can be picked.
            for (unsigned pick = 0; pick < 512; ++pick) {
                if (pop(pick) != size || (pick & ~eligible) != 0) {
                    continue;
                }
                unsigned cover = 0;
                for (int line = 0; line < 9; ++line) {
                    if (pick & (1u << line)) {
                        cover |= lines[line];
                    }
                }
                // For `size` base lines whose places lie in exactly `size` cover positions, the
                // digit must sit at those positions within the base lines, so the other lines lose
                // it there; size 2 is the X-wing.
                if (pop(cover) != size) {
                    continue;
                }
                Step step{Technique::Fish, {}, {}};
                for (int line = 0; line < 9; ++line) {
                    if (pick & (1u << line)) {
                        continue;
                    }
                    // countr_zero gives the cover position, which is turned back into a cell along
                    // the other line.
                    for (unsigned m = lines[line] & cover; m != 0; m &= m - 1) {
                        step.eliminations.emplace_back(lineCell(byRow, line, std::countr_zero(m)),
                                                       d);
                    }
                }
                if (!step.eliminations.empty()) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

// Eliminates the single digit in `z` from every open cell, other than the pivot, that all seers
// see; for an XYZ-wing `seers` includes the pivot.
Step Grader::wingStep(unsigned z, int pivot, std::initializer_list<int> seers) const {
    const Geometry& g = geometry();
    Step step{Technique::Wings, {}, {}};
    for (int c = 0; c < 81; ++c) {
        if (c == pivot || values_[c] != 0 || !(candidates_[c] & z)) {
            continue;
        }
        bool seenByAll = true;
        for (const int seer : seers) {
            seenByAll = seenByAll && g.sees[seer][c];
        }
        if (seenByAll) {
            step.eliminations.emplace_back(c, lowestDigit(z));
        }
    }
    return step;
}

std::optional<Step> Grader::xyWing() const {
    const Geometry& g = geometry();
    for (int pivot = 0; pivot < 81; ++pivot) {
        const unsigned pv = candidates_[pivot];
        if (values_[pivot] != 0 || pop(pv) != 2) {
            continue;
        }
        for (const int a : g.peers[pivot]) {
            const unsigned av = candidates_[a];
            if (values_[a] != 0 || pop(av) != 2 || pop(av & pv) != 1) {
                continue;
            }
            // For pivot {1,2} and wing a {1,3}, z is {3} and b must hold exactly {2,3}.
            const unsigned z = av & ~pv;
            const unsigned bv = (pv & ~av) | z; // the other pivot digit with z
            for (const int b : g.peers[pivot]) {
                if (b == a || values_[b] != 0 || candidates_[b] != bv) {
                    continue;
                }
                const Step step = wingStep(z, pivot, {a, b});
                if (!step.eliminations.empty()) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> Grader::xyzWing() const {
    const Geometry& g = geometry();
    for (int pivot = 0; pivot < 81; ++pivot) {
        const unsigned pv = candidates_[pivot];
        if (values_[pivot] != 0 || pop(pv) != 3) {
            continue;
        }
        for (const int a : g.peers[pivot]) {
            const unsigned av = candidates_[a];
            // Both of wing a's digits must be in the pivot.
            if (values_[a] != 0 || pop(av) != 2 || (av & ~pv) != 0) {
                continue;
            }
            for (const int b : g.peers[pivot]) {
                const unsigned bv = candidates_[b];
                // `b <= a` tries each unordered pair once; two different pairs drawn from three
                // digits share exactly one digit, so pivot {1,2,3}, a {1,3} and b {2,3} give z
                // {3}.
                if (b <= a || values_[b] != 0 || pop(bv) != 2 || (bv & ~pv) != 0 || bv == av) {
                    continue;
                }
                const unsigned z = av & bv;
                // The pivot also holds z here, so a cell that loses z must see the pivot too.
                const Step step = wingStep(z, pivot, {pivot, a, b});
                if (!step.eliminations.empty()) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

// X-chains follow the implications of one digit: if a cell does not hold it, the
// other cell of a unit with only two places for it does (strong link); if a cell
// holds it, every peer does not (weak link). When "start does not hold d" leads to
// "end holds d", one of the two holds d, so no cell seeing both can.
std::optional<Step> Grader::xChain() const {
    const Geometry& g = geometry();
    for (int d = 1; d <= 9; ++d) {
        const Mask bit = digitBit(d);
        auto has = [&](int c) { return values_[c] == 0 && (candidates_[c] & bit) != 0; };
        // strong[c] lists, for each unit where c is one of only two places for d, the other place.
        std::array<std::vector<int>, 81> strong;
        for (const auto& unit : g.units) {
            int first = -1;
            int second = -1;
            int count = 0;
            for (const int c : unit) {
                if (has(c)) {
                    (count == 0 ? first : second) = c;
                    ++count;
                }
            }
            if (count == 2) {
                strong[first].push_back(second);
                strong[second].push_back(first);
            }
        }
        for (int start = 0; start < 81; ++start) {
            if (!has(start) || strong[start].empty()) {
                continue;
            }
            // on[c]: "c holds d" follows; off[c]: "c does not hold d" follows.
            std::array<bool, 81> on{};
            std::array<bool, 81> off{};
            // Assumes that start does not hold d and follows the links in turn: off leads through
            // strong links to on, and on leads through all peers to off.
            off[start] = true;
            std::vector<std::pair<int, bool>> work{{start, false}};
            while (!work.empty()) {
                const auto [c, holds] = work.back();
                work.pop_back();
                if (!holds) {
                    for (const int s : strong[c]) {
                        if (!on[s]) {
                            on[s] = true;
                            // Each cell is marked on or off at most once, which bounds the work.
                            work.emplace_back(s, true);
                        }
                    }
                } else {
                    for (const int p : g.peers[c]) {
                        if (has(p) && !off[p]) {
                            off[p] = true;
                            work.emplace_back(p, false);
                        }
                    }
                }
            }
            Step step{Technique::Chains, {}, {}};
            for (int c = 0; c < 81; ++c) {
                // A cell that sees start is cleared when it also sees a cell proven to hold d
                // under that assumption, since start or that cell holds d.
                if (c == start || !has(c) || !g.sees[start][c]) {
                    continue;
                }
                for (int end = 0; end < 81; ++end) {
                    if (on[end] && end != start && end != c && g.sees[end][c]) {
                        step.eliminations.emplace_back(c, d);
                        break;
                    }
                }
            }
            if (!step.eliminations.empty()) {
                return step;
            }
        }
    }
    return std::nullopt;
}

// XY-chains run through bivalue cells: if a cell does not hold one of its two digits
// it holds the other, and then no peer holds that one. When "start does not hold d"
// leads to "end holds d", no cell seeing both holds d.
std::optional<Step> Grader::xyChain() const {
    const Geometry& g = geometry();
    // Bivalue cells are the only links this chain follows.
    auto bivalue = [&](int c) { return values_[c] == 0 && pop(candidates_[c]) == 2; };
    for (int start = 0; start < 81; ++start) {
        if (!bivalue(start)) {
            continue;
        }
        for (unsigned m = candidates_[start]; m != 0; m &= m - 1) {
            const int d = lowestDigit(m);
            // on[c][x]: "c holds x" follows.
            std::array<std::array<bool, 10>, 81> on{};
            std::array<std::array<bool, 10>, 81> off{};
            std::vector<std::pair<int, int>> work; // cells known to hold a digit
            // The start's other digit; if start does not hold d, it holds this one.
            const int other = lowestDigit(candidates_[start] & ~digitBit(d));
            off[start][d] = true;
            on[start][other] = true;
            work.emplace_back(start, other);
            while (!work.empty()) {
                const auto [c, x] = work.back();
                work.pop_back();
                for (const int p : g.peers[c]) {
                    // If c holds x, a bivalue peer with x does not, so it holds its other digit y.
                    if (!bivalue(p) || !(candidates_[p] & digitBit(x)) || off[p][x]) {
                        continue;
                    }
                    off[p][x] = true;
                    const int y = lowestDigit(candidates_[p] & ~digitBit(x));
                    // Each (cell, digit) pair is queued once, so the search ends.
                    if (!on[p][y]) {
                        on[p][y] = true;
                        work.emplace_back(p, y);
                    }
                }
            }
            Step step{Technique::Chains, {}, {}};
            const Mask bit = digitBit(d);
            for (int c = 0; c < 81; ++c) {
                if (c == start || values_[c] != 0 || !(candidates_[c] & bit) || !g.sees[start][c]) {
                    continue;
                }
                for (int end = 0; end < 81; ++end) {
                    // on[end][d] means the assumption forces d into end; then start or end holds
                    // d, and a cell that sees both cannot.
                    if (on[end][d] && end != start && end != c && g.sees[end][c]) {
                        step.eliminations.emplace_back(c, d);
                        break;
                    }
                }
            }
            if (!step.eliminations.empty()) {
                return step;
            }
        }
    }
    return std::nullopt;
}

Grade gradePuzzle(const Cells& givens) {
    // Builds a fresh grader from the givens and runs it to the end.
    return Grader(givens).run();
}

} // namespace velmor
