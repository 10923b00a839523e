// Candidate-mask solver with singles, pointing and fewest-candidates branching.
#include "Solver.h"

#include <bit>

namespace velmor {

namespace {

struct State {
    std::array<Mask, 81> candidates;
    std::array<std::uint8_t, 81> value; // 0 while open
    int open;
    std::uint32_t dirty; // units whose candidates changed since their last scan
};

// Digits in a mask, and the three units of a cell as bits, by table.
struct Tables {
    std::array<std::uint8_t, 512> digits{};
    std::array<std::uint32_t, 81> unitBits{};
    Tables() {
        for (unsigned m = 0; m < 512; ++m) {
            digits[m] = static_cast<std::uint8_t>(std::popcount(m));
        }
        for (int c = 0; c < 81; ++c) {
            for (const int u : geometry().unitsOf[c]) {
                unitBits[c] |= 1u << u;
            }
        }
    }
};
const Tables& tables() {
    static const Tables t;
    return t;
}

class Search {
public:
    Search(int limit, SolveResult& result) : limit_(limit), result_(result) {}

    // Fixes `cell` to the single digit left in `bit` and spreads the consequences
    // through naked singles. False on a contradiction.
    bool assign(State& s, int cell, Mask bit) {
        if (!(s.candidates[cell] & bit)) {
            return false;
        }
        int stack[96];
        int top = 0;
        s.candidates[cell] = bit;
        stack[top++] = cell;
        while (top > 0) {
            const int c = stack[--top];
            if (s.value[c] != 0) {
                continue;
            }
            const Mask b = s.candidates[c];
            s.value[c] = static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(b)) + 1);
            --s.open;
            s.dirty |= tab_.unitBits[c];
            for (const int p : geo_.peers[c]) {
                if (s.candidates[p] & b) {
                    const Mask left = static_cast<Mask>(s.candidates[p] & ~b);
                    if (left == 0) {
                        return false;
                    }
                    s.candidates[p] = left;
                    s.dirty |= tab_.unitBits[p];
                    if ((left & (left - 1)) == 0) {
                        stack[top++] = p;
                    }
                }
            }
        }
        return true;
    }

    // Places every hidden single, rescanning the units that changed until none has.
    bool hiddenSingles(State& s, bool& changed) {
        while (s.dirty != 0) {
            const int u = std::countr_zero(s.dirty);
            s.dirty &= s.dirty - 1;
            const auto& unit = geo_.units[u];
            unsigned once = 0;
            unsigned twice = 0;
            unsigned placed = 0;
            for (const int c : unit) {
                const unsigned m = s.candidates[c];
                twice |= once & m;
                once |= m;
                if (s.value[c] != 0) {
                    placed |= m;
                }
            }
            if (once != kAllDigits) {
                return false;
            }
            unsigned singles = once & ~twice & ~placed;
            while (singles != 0) {
                const Mask bit = static_cast<Mask>(singles & (0u - singles));
                singles &= singles - 1;
                int target = -1;
                for (const int c : unit) {
                    if (s.candidates[c] & bit) {
                        target = c;
                        break;
                    }
                }
                if (target < 0 || !assign(s, target, bit)) {
                    return false;
                }
                changed = true;
            }
        }
        return true;
    }

    // Pointing: a digit confined to one row (or column) of a box leaves the rest of
    // that row (or column).
    bool pointing(State& s, bool& changed) {
        for (int box = 0; box < 9; ++box) {
            const int top = box / 3 * 3;
            const int left = box % 3 * 3;
            unsigned rows[3] = {0, 0, 0};
            unsigned cols[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const int c = (top + i) * 9 + left + j;
                    if (s.value[c] == 0) {
                        rows[i] |= s.candidates[c];
                        cols[j] |= s.candidates[c];
                    }
                }
            }
            for (int i = 0; i < 3; ++i) {
                const unsigned onlyRow = rows[i] & ~(rows[(i + 1) % 3] | rows[(i + 2) % 3]);
                const unsigned onlyCol = cols[i] & ~(cols[(i + 1) % 3] | cols[(i + 2) % 3]);
                for (int k = 0; k < 9; ++k) {
                    if (k / 3 != box % 3 && onlyRow != 0) {
                        if (!eliminate(s, (top + i) * 9 + k, onlyRow, changed)) {
                            return false;
                        }
                    }
                    if (k / 3 != box / 3 && onlyCol != 0) {
                        if (!eliminate(s, k * 9 + left + i, onlyCol, changed)) {
                            return false;
                        }
                    }
                }
            }
        }
        return true;
    }

    bool eliminate(State& s, int cell, unsigned digits, bool& changed) {
        if (s.value[cell] != 0 || !(s.candidates[cell] & digits)) {
            return true;
        }
        const Mask left = static_cast<Mask>(s.candidates[cell] & ~digits);
        if (left == 0) {
            return false;
        }
        s.candidates[cell] = left;
        s.dirty |= tab_.unitBits[cell];
        changed = true;
        if ((left & (left - 1)) == 0) {
            return assign(s, cell, left);
        }
        return true;
    }

    void run(State& s) {
        bool changed = true;
        while (changed && s.open > 0) {
            changed = false;
            if (!hiddenSingles(s, changed)) {
                return;
            }
            if (!changed && s.open > 0 && !pointing(s, changed)) {
                return;
            }
        }
        if (s.open == 0) {
            if (result_.count < 2) {
                result_.solutions[result_.count] = s.value;
            }
            ++result_.count;
            return;
        }
        int best = -1;
        int bestCount = 10;
        for (int c = 0; c < 81; ++c) {
            if (s.value[c] == 0) {
                const int n = tab_.digits[s.candidates[c]];
                if (n < bestCount) {
                    best = c;
                    bestCount = n;
                    if (n == 2) {
                        break;
                    }
                }
            }
        }
        unsigned digits = s.candidates[best];
        while (digits != 0 && result_.count < limit_) {
            const Mask bit = static_cast<Mask>(digits & (0u - digits));
            digits &= digits - 1;
            State next = s;
            if (assign(next, best, bit)) {
                run(next);
            }
        }
    }

private:
    const Geometry& geo_ = geometry();
    const Tables& tab_ = tables();
    int limit_;
    SolveResult& result_;
};

} // namespace

SolveResult solve(const Cells& givens, int limit) {
    SolveResult result;
    for (const auto digit : givens) {
        if (digit > 9) {
            return result;
        }
    }
    Search search(limit < 1 ? 1 : limit, result);
    State s;
    s.candidates.fill(kAllDigits);
    s.value.fill(0);
    s.open = 81;
    s.dirty = (1u << 27) - 1;
    for (int c = 0; c < 81; ++c) {
        if (givens[c] != 0 && s.value[c] == 0 && !search.assign(s, c, digitBit(givens[c]))) {
            return result;
        }
        if (givens[c] != 0 && s.value[c] != givens[c]) {
            return result;
        }
    }
    search.run(s);
    return result;
}

bool hasUniqueSolution(const Cells& givens) {
    return solve(givens, 2).count == 1;
}

} // namespace velmor
