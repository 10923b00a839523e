// Bitboard solver with singles, pointing and fewest-candidates branching.
//
// How the search works: at every node the board is brought to a fixed point of three
// rules — naked singles, hidden singles (rows, columns, boxes) and pointing (a digit
// confined to one row or column of a box leaves the rest of that line; only open
// cells count) — then the first open cell in reading order with the fewest candidates
// is tried with its digits in increasing order. The rules only ever remove
// candidates, so the fixed point does not depend on the order they run in: the
// board at each node, and so the order the solutions come out in, is fixed by the
// rules alone. The generator relies on that order (it uses the first two solutions),
// so any change here must reach the very same fixed points and branch the same way.
//
// Why it is laid out this way: each digit has a bitboard of the cells it may still
// take, cut into three bands of 27 bits (three rows of nine, row by row), so rows,
// box segments and columns of a band are shifts and masks of one 32-bit word.
// Placing a digit is a few AND-NOTs, the cells with one or two candidates fall out
// of a bit-sliced count over the nine digits, and the hidden singles and pointing
// of a digit take a handful of word operations per band instead of a walk over cells.
#include "Solver.h"

#include <bit>

namespace velmor {

namespace {

using Band = std::uint32_t;
constexpr Band kBand = 0x7FFFFFF;    // all 27 cells of a band
constexpr Band kRow = 0x1FF;         // the top row of a band
constexpr Band kColumn = 0x40201;    // column 0 in the three rows of a band
constexpr Band kBoxCells = 0x1C0E07; // box 0 of a band: three cells of each row
// The three rows and three boxes of a band.
constexpr Band kBandUnits[6] = {kRow,      kRow << 9,      kRow << 18,
                                kBoxCells, kBoxCells << 3, kBoxCells << 6};

// Cell c lies in band c / 27 at bit c % 27 (cells are numbered row by row).
struct Board {
    Band cand[9][3];    // digit - 1, band: cells that may hold the digit; a placed
                        // cell keeps only its own digit
    Band open[3];       // cells not placed yet
    unsigned unscanned; // digits whose cells changed since their hidden-single scan
    unsigned unpointed; // digits whose cells changed since their pointing check
};

// For every cell, its peers in each band.
struct PeerTable {
    Band peers[81][3]{};
    PeerTable() {
        const Geometry& g = geometry();
        for (int c = 0; c < 81; ++c) {
            for (const int p : g.peers[c]) {
                peers[c][p / 27] |= Band{1} << (p % 27);
            }
        }
    }
};
const PeerTable& peerTable() {
    static const PeerTable t;
    return t;
}

bool single(Band m) {
    return (m & (m - 1)) == 0;
}

class Search {
public:
    Search(int limit, SolveResult& result) : limit_(limit), result_(result) {}

    // Puts digit index `d` in the open cell at `band`/`bit` (which must allow it) and
    // removes it from the cell's peers.
    void place(Board& s, int band, Band bit, int d) const {
        const int pos = std::countr_zero(bit);
        unsigned touched = 0;
#pragma GCC unroll 9
        for (unsigned e = 0; e < 9; ++e) {
            touched |= ((s.cand[e][band] >> pos) & 1u) << e;
            s.cand[e][band] &= ~bit;
        }
        s.cand[d][band] |= bit;
        s.unscanned |= touched;
        s.unpointed |= touched;
        settle(s, band, bit, d);
    }

    // Closes an open cell whose only candidate is digit index `d`: the digit leaves
    // the cell's peers.
    void settle(Board& s, int band, Band bit, int d) const {
        const Band* peers = peers_.peers[band * 27 + std::countr_zero(bit)];
        s.cand[d][0] &= ~peers[0];
        s.cand[d][1] &= ~peers[1];
        s.cand[d][2] &= ~peers[2];
        s.open[band] &= ~bit;
        s.unscanned |= 1u << d;
        s.unpointed |= 1u << d;
    }

    // Places every open cell left with one candidate, until none is. False when an
    // open cell has none.
    bool nakedSingles(Board& s) const {
        bool again = true;
        while (again) {
            again = false;
            for (int b = 0; b < 3; ++b) {
                Band one = 0;
                Band two = 0;
#pragma GCC unroll 9
                for (const auto& digit : s.cand) {
                    two |= one & digit[b];
                    one |= digit[b];
                }
                if (s.open[b] & ~one) {
                    return false;
                }
                Band singles = s.open[b] & ~two;
                while (singles != 0) {
                    const Band bit = singles & (0u - singles);
                    singles &= singles - 1;
                    int d = 0;
                    while (d < 9 && !(s.cand[d][b] & bit)) {
                        ++d;
                    }
                    if (d == 9) {
                        return false; // an earlier single of this scan took its digit
                    }
                    settle(s, b, bit, d);
                    again = true;
                }
            }
        }
        return true;
    }

    // Places the digits that have one cell left in a row, column or box. Returns -1
    // when a unit has no cell left for a digit, else whether anything was placed.
    int hiddenSingles(Board& s) const {
        int placed = 0;
        for (unsigned todo = s.unscanned; todo != 0; todo &= todo - 1) {
            const int d = std::countr_zero(todo);
            s.unscanned &= ~(1u << d);
            const Band c0 = s.cand[d][0];
            const Band c1 = s.cand[d][1];
            const Band c2 = s.cand[d][2];
            // Columns: fold the three bands, then the three rows of the fold.
            const Band any = c0 | c1 | c2;
            const Band many = (c0 & c1) | ((c0 | c1) & c2);
            const Band r0 = any & kRow;
            const Band r1 = (any >> 9) & kRow;
            const Band r2 = any >> 18;
            const Band once = r0 | r1 | r2;
            const Band twice =
                ((many | (many >> 9) | (many >> 18)) & kRow) | (r0 & r1) | ((r0 | r1) & r2);
            if (once != kRow) {
                return -1; // a column without the digit
            }
            const Band columnAlone = (once & ~twice) * kColumn;
            for (int b = 0; b < 3; ++b) {
                const Band w = s.cand[d][b];
                Band alone = w & columnAlone;
                bool missing = false;
#pragma GCC unroll 6
                for (const Band unit : kBandUnits) {
                    const Band x = w & unit;
                    missing |= x == 0;
                    alone |= single(x) ? x : 0;
                }
                if (missing) {
                    return -1; // a row or box without the digit
                }
                alone &= s.open[b];
                while (alone != 0) {
                    const Band bit = alone & (0u - alone);
                    alone &= alone - 1;
                    if (!(s.cand[d][b] & bit)) {
                        return -1; // lost to a single placed just before
                    }
                    place(s, b, bit, d);
                    placed = 1;
                }
            }
        }
        return placed;
    }

    // Pointing for the digits changed since their last check: a digit whose open cells in a box
    // share one row (or column) leaves the open cells of that line outside the box. True when
    // something was removed.
    bool pointing(Board& s) const {
        bool changed = false;
        const unsigned todo = s.unpointed;
        s.unpointed = 0;
        for (unsigned left = todo; left != 0; left &= left - 1) {
            const int d = std::countr_zero(left);
            auto& digit = s.cand[d];
            bool removed = false;
            for (int b = 0; b < 3; ++b) {
                const Band w = digit[b] & s.open[b];
                for (int k = 0; k < 9; k += 3) {
                    const Band box = w & (kBoxCells << k);
                    if (box == 0) {
                        continue;
                    }
                    // Rows of the first and last cell: the same when the box has one.
                    const int row = std::countr_zero(box) / 9;
                    if (row == (31 - std::countl_zero(box)) / 9) {
                        const Band line =
                            (kRow << (9 * row)) & ~(kBoxCells << k) & s.open[b] & digit[b];
                        if (line != 0) {
                            digit[b] &= ~line;
                            removed = true;
                        }
                    }
                    const Band columns = (box | (box >> 9) | (box >> 18)) & kRow;
                    if (single(columns)) {
                        for (int o = 0; o < 3; ++o) {
                            const Band line = o == b ? 0 : columns * kColumn & s.open[o] & digit[o];
                            if (line != 0) {
                                digit[o] &= ~line;
                                removed = true;
                            }
                        }
                    }
                }
            }
            if (removed) {
                s.unscanned |= 1u << d;
                s.unpointed |= 1u << d;
                changed = true;
            }
        }
        return changed;
    }

    // Brings the board to the fixed point of the rules. False on a contradiction.
    bool propagate(Board& s) const {
        for (;;) {
            if (!nakedSingles(s)) {
                return false;
            }
            if ((s.open[0] | s.open[1] | s.open[2]) == 0) {
                return true;
            }
            const int hidden = hiddenSingles(s);
            if (hidden < 0) {
                return false;
            }
            if (hidden == 0 && !pointing(s)) {
                return true;
            }
        }
    }

    void record(const Board& s) {
        if (result_.count < 2) {
            Cells& out = result_.solutions[static_cast<std::size_t>(result_.count)];
            for (int d = 0; d < 9; ++d) {
                for (int b = 0; b < 3; ++b) {
                    for (Band w = s.cand[d][b]; w != 0; w &= w - 1) {
                        out[static_cast<std::size_t>(b * 27 + std::countr_zero(w))] =
                            static_cast<std::uint8_t>(d + 1);
                    }
                }
            }
        }
        ++result_.count;
    }

    void run(Board& s) {
        if (!propagate(s)) {
            return;
        }
        if ((s.open[0] | s.open[1] | s.open[2]) == 0) {
            record(s);
            return;
        }
        // The first open cell with two candidates, else the first with the fewest.
        int band = -1;
        Band bit = 0;
        for (int b = 0; b < 3 && band < 0; ++b) {
            Band one = 0;
            Band two = 0;
            Band three = 0;
#pragma GCC unroll 9
            for (const auto& digit : s.cand) {
                three |= two & digit[b];
                two |= one & digit[b];
                one |= digit[b];
            }
            const Band pairs = s.open[b] & ~three;
            if (pairs != 0) {
                band = b;
                bit = pairs & (0u - pairs);
            }
        }
        if (band < 0) {
            int best = 10;
            for (int b = 0; b < 3; ++b) {
                for (Band w = s.open[b]; w != 0; w &= w - 1) {
                    const Band at = w & (0u - w);
                    int n = 0;
                    for (const auto& digit : s.cand) {
                        n += (digit[b] & at) != 0 ? 1 : 0;
                    }
                    if (n < best) {
                        best = n;
                        band = b;
                        bit = at;
                    }
                }
            }
        }
        for (int d = 0; d < 9 && result_.count < limit_; ++d) {
            if (s.cand[d][band] & bit) {
                Board next = s;
                place(next, band, bit, d);
                run(next);
            }
        }
    }

private:
    const PeerTable& peers_ = peerTable();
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
    // The givens placed all at once: each digit leaves the givens of other digits and
    // the peers of its own, and two of its givens that see each other clash.
    const PeerTable& table = peerTable();
    Band given[9][3]{};
    Band seen[9][3]{};
    Band taken[3]{};
    for (int c = 0; c < 81; ++c) {
        if (givens[c] != 0) {
            const int d = givens[c] - 1;
            given[d][c / 27] |= Band{1} << (c % 27);
            taken[c / 27] |= Band{1} << (c % 27);
            for (int b = 0; b < 3; ++b) {
                seen[d][b] |= table.peers[c][b];
            }
        }
    }
    Board s;
    for (int d = 0; d < 9; ++d) {
        for (int b = 0; b < 3; ++b) {
            if (given[d][b] & seen[d][b]) {
                return result;
            }
            s.cand[d][b] = kBand & ~seen[d][b] & ~(taken[b] & ~given[d][b]);
        }
    }
    for (int b = 0; b < 3; ++b) {
        s.open[b] = kBand & ~taken[b];
    }
    s.unscanned = s.unpointed = kAllDigits;
    search.run(s);
    return result;
}

bool hasUniqueSolution(const Cells& givens) {
    return solve(givens, 2).count == 1;
}

} // namespace velmor
