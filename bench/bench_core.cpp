// A whole core new game: pick a bank line, parse it and shuffle it 200 times.
#include "QJ.h"
#include "Ufrmtk.h"

#include <benchmark/benchmark.h>

static void BM_LoadRandomPuzzle(benchmark::State& state) {
    TQJ grid;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LoadRandomPuzzle(grid, level);
        benchmark::DoNotOptimize(grid.grid[5][5].value);
    }
}
BENCHMARK(BM_LoadRandomPuzzle)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kNanosecond);

static void BM_Shuffle200(benchmark::State& state) {
    TQJ grid;
    grid.LoadFromLine(EmbeddedBank()[0].line(0));
    for (auto _ : state) {
        grid.Shuffle(TQJ::kShufflePasses);
        benchmark::DoNotOptimize(grid.grid[5][5].value);
    }
}
BENCHMARK(BM_Shuffle200)->Unit(benchmark::kNanosecond);
