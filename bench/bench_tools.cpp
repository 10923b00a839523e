// Solver throughput over each bank list and over a hard set (random minimal puzzles
// the grader cannot finish without guessing), grader time per puzzle, and the
// generator's time to make one candidate of each list.
#include "BankBuilder.h"
#include "Generator.h"
#include "Grader.h"
#include "Solver.h"
#include "Ufrmtk.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace velmor;

namespace {

std::vector<Cells> listPuzzles(int level) {
    std::vector<Cells> puzzles;
    const BankList& list = EmbeddedBank()[static_cast<std::size_t>(level)];
    for (std::size_t i = 0; i < list.count(); ++i) {
        if (const auto parsed = parsePuzzleLine(list.line(i))) {
            puzzles.push_back(parsed->givens);
        }
    }
    return puzzles;
}

const std::vector<Cells>& hardSet() {
    static const std::vector<Cells> set = [] {
        std::vector<Cells> puzzles;
        Generator gen(424242);
        while (puzzles.size() < 100) {
            const Cells puzzle = gen.minimalPuzzle(gen.randomSolution());
            if (gradePuzzle(puzzle).hardest == Technique::Guessing) {
                puzzles.push_back(puzzle);
            }
        }
        return puzzles;
    }();
    return set;
}

void runSolver(benchmark::State& state, const std::vector<Cells>& puzzles) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(puzzles[i], 2).count);
        i = (i + 1) % puzzles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

} // namespace

static void BM_SolveList(benchmark::State& state) {
    runSolver(state, listPuzzles(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SolveList)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

static void BM_SolveHardSet(benchmark::State& state) {
    runSolver(state, hardSet());
}
BENCHMARK(BM_SolveHardSet)->Unit(benchmark::kMicrosecond);

static void BM_GradeList(benchmark::State& state) {
    const std::vector<Cells> puzzles = listPuzzles(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradePuzzle(puzzles[i]).steps);
        i = (i + 1) % puzzles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GradeList)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One bank candidate with bankgen's default options; a list needs 560 of them,
// shared by the threads.
static void BM_GenerateCandidate(benchmark::State& state) {
    const BankOptions options;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeCandidate(static_cast<int>(state.range(0)), index++, options));
    }
}
BENCHMARK(BM_GenerateCandidate)->DenseRange(0, 4)->Iterations(6)->Unit(benchmark::kMillisecond);
