// Parallel, seed-reproducible construction of the bank lists.
#include "BankBuilder.h"

#include "Generator.h"
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmor {

namespace {

// The class that tk4 and the even tasks of tk3 require; it is matched by equality, not by the
// enum's order.
bool hardClass(Technique t) {
    return t == Technique::Fish || t == Technique::Wings || t == Technique::Chains;
}

// For example, level 1 index 4 needs exactly locked candidates, while index 5 also takes singles,
// since `<=` follows the enum's declared order. Any level other than 0..3 falls to the hard class.
bool fitsClass(int level, int index, Technique t) {
    switch (level) {
    case 0:
        return t == Technique::Singles;
    case 1:
        return index % 2 == 0 ? t == Technique::LockedCandidates : t <= Technique::LockedCandidates;
    case 2:
        return t == Technique::LockedCandidates || t == Technique::Subsets;
    case 3:
        return index % 2 == 0 ? hardClass(t) : t != Technique::Guessing;
    default:
        return hardClass(t);
    }
}

// Grades a puzzle and checks that the grader's grid is the solver's solution.
Technique checkedGrade(const Cells& puzzle, const Cells& solution) {
    // Only a finished grade is compared; an unfinished one is returned as Grader::run left it,
    // which is guessing.
    const Grade grade = gradePuzzle(puzzle);
    if (grade.solved && grade.grid != solution) {
        throw std::logic_error("grader finished on a grid that is not the solution");
    }
    return grade.hardest;
}

} // namespace

BankEntry makeCandidate(int level, int index, const BankOptions& options) {
    // Seeded from the run seed, the level and the task index only, so a candidate does not depend
    // on which thread makes it.
    Generator gen(subSeed(options.seed, static_cast<std::uint64_t>(level),
                          static_cast<std::uint64_t>(index)));
    Cells solution{};
    Cells puzzle{};
    // Draws fresh grids until the grade fits the class; there is no attempt limit.
    for (;;) {
        solution = gen.randomSolution();
        puzzle = gen.minimalPuzzle(solution);
        if (fitsClass(level, index, checkedGrade(puzzle, solution))) {
            break;
        }
    }
    if (level == 0) {
        // More givens never make singles fail, so the class holds.
        const int target = 41 + static_cast<int>(gen.rng()() % 7);
        std::vector<int> open;
        for (int c = 0; c < 81; ++c) {
            if (puzzle[c] == 0) {
                open.push_back(c);
            }
        }
        for (std::size_t i = open.size(); i > 1; --i) {
            std::swap(open[i - 1], open[gen.rng()() % i]);
        }
        // A minimal puzzle already at the target or above gets nothing added.
        for (std::size_t i = 0; i < open.size() && countGivens(puzzle) < target; ++i) {
            puzzle[open[i]] = solution[open[i]];
        }
    } else {
        puzzle = gen.reduceGivens(puzzle, solution, options.searchSteps, [&](const Cells& p) {
            return fitsClass(level, index, checkedGrade(p, solution));
        });
    }
    // A limit of 2 is enough to tell a unique puzzle from one with more solutions.
    const SolveResult check = solve(puzzle, 2);
    if (check.count != 1 || check.solutions[0] != solution) {
        throw std::logic_error("generated puzzle is not unique");
    }
    // Graded again because the givens added to tk0 were never graded, and to store the final
    // technique with the entry.
    const Technique hardest = checkedGrade(puzzle, solution);
    if (!fitsClass(level, index, hardest)) {
        throw std::logic_error("generated puzzle left its difficulty class");
    }
    return BankEntry{formatPuzzleLine(puzzle, solution), countGivens(puzzle), hardest};
}

BankListResult buildList(int level, const BankOptions& options, std::vector<std::string>& taken) {
    const auto started = std::chrono::steady_clock::now();
    const int tasks = kListSize + options.extraTasks;
    std::vector<BankEntry> candidates(static_cast<std::size_t>(tasks));
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The atomic counter hands each index to one worker only; after a failure, no new task is
        // started.
        for (int i = next++; i < tasks && !failed; i = next++) {
            try {
                candidates[static_cast<std::size_t>(i)] = makeCandidate(level, i, options);
            } catch (...) {
                // Only the first exception is kept; it is read only after all threads are joined.
                if (!failed.exchange(true)) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, options.threads); ++t) {
        threads.emplace_back(worker);
    }
    for (auto& t : threads) {
        t.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }

    // Fewest givens first, task order among equals; split by task parity where half
    // the list must come from the even tasks.
    const bool halves = level == 1 || level == 3;
    std::vector<int> order(static_cast<std::size_t>(tasks));
    for (int i = 0; i < tasks; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // The sort is stable, so equal given counts keep task order and the choice never depends on
    // thread timing.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return candidates[static_cast<std::size_t>(a)].givens <
               candidates[static_cast<std::size_t>(b)].givens;
    });
    std::vector<int> chosen;
    // In tk1 and tk3, pool 0 takes even tasks and pool 1 odd ones, 250 each; otherwise every task
    // goes to pool 0, which takes 500.
    std::array<int, 2> quota = {halves ? kListSize / 2 : kListSize, halves ? kListSize / 2 : 0};
    for (const int i : order) {
        const int pool = halves ? i % 2 : 0;
        const std::string& line = candidates[static_cast<std::size_t>(i)].line;
        if (quota[static_cast<std::size_t>(pool)] == 0 ||
            std::find(taken.begin(), taken.end(), line) != taken.end()) {
            continue;
        }
        --quota[static_cast<std::size_t>(pool)];
        taken.push_back(line);
        chosen.push_back(i);
    }
    if (quota[0] != 0 || quota[1] != 0) {
        throw std::runtime_error("too few distinct puzzles for list tk" + std::to_string(level));
    }
    // Entries are stored in task order, not by given count.
    std::sort(chosen.begin(), chosen.end());
    BankListResult result;
    for (const int i : chosen) {
        result.entries.push_back(candidates[static_cast<std::size_t>(i)]);
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace velmor
