// The technique grader: solves a puzzle the way a person does, one step at a time,
// always taking the easiest step available, and reports the hardest technique the
// puzzle needed. The ladder, easiest first:
//
//   Singles           naked and hidden singles
//   LockedCandidates  pointing and claiming
//   Subsets           naked and hidden pairs, triples and quads
//   Fish              X-Wing, Swordfish, Jellyfish
//   Wings             XY-Wing, XYZ-Wing
//   Chains            X-chains (one digit) and XY-chains (bivalue cells)
//   Guessing          none of the above makes progress
//
// Every step is a sound deduction, so on a puzzle with one solution the grader's
// finished grid is that solution.
#pragma once

#include "Board.h"

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace velmor {

enum class Technique { Singles, LockedCandidates, Subsets, Fish, Wings, Chains, Guessing };

const char* techniqueName(Technique technique);

// One deduction: digits placed and candidates removed, as (cell, digit) pairs.
struct Step {
    Technique technique = Technique::Singles;
    std::vector<std::pair<int, int>> placements;
    std::vector<std::pair<int, int>> eliminations;
};

struct Grade {
    Technique hardest = Technique::Singles; // Guessing when the grader got stuck
    bool solved = false;
    Cells grid{}; // the digits placed, complete when solved
    int steps = 0;
};

using Candidates = std::array<Mask, 81>;

class Grader {
public:
    // Starts from the givens, with every open cell's candidates narrowed by its peers.
    explicit Grader(const Cells& givens);

    // Starts from a position: the placed digits (0 for open cells) and the candidates
    // of the open cells, taken as they are.
    Grader(const Cells& values, const Candidates& candidates);

    // The easiest step available, or none when stuck or solved.
    std::optional<Step> nextStep() const;
    void apply(const Step& step);

    // Steps to the end and reports the hardest technique used.
    Grade run();

    const Cells& values() const { return values_; }
    const Candidates& candidates() const { return candidates_; }

private:
    void place(int cell, int digit);

    std::optional<Step> singles() const;
    std::optional<Step> lockedCandidates() const;
    std::optional<Step> nakedSubset(int size) const;
    std::optional<Step> hiddenSubset(int size) const;
    std::optional<Step> fish(int size) const;
    std::optional<Step> xyWing() const;
    std::optional<Step> xyzWing() const;
    // A wing's step: digit z (a one-bit mask) removed from every open cell other than
    // the pivot that sees all of `seers`.
    Step wingStep(unsigned z, int pivot, std::initializer_list<int> seers) const;
    std::optional<Step> xChain() const;
    std::optional<Step> xyChain() const;

    Cells values_{};
    Candidates candidates_{}; // open cells only; a placed cell holds its digit's bit
};

// Grades a puzzle from its givens.
Grade gradePuzzle(const Cells& givens);

} // namespace velmor
