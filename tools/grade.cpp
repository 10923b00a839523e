// velmor_grade: reads puzzles, one per line (as velmor_solve takes them), and prints
// for each its given count and the hardest technique the grader needs, or "invalid"
// for a line that is not a puzzle and "not unique" for one without exactly one
// solution.
#include "Board.h"
#include "Grader.h"
#include "Solver.h"

#include <iostream>
#include <string>

using namespace velmor;

int main() {
    std::string line;
    int status = 0;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto givens = parseGivens(line);
        if (!givens) {
            std::cout << "invalid\n";
            status = 1;
            continue;
        }
        const SolveResult result = solve(*givens, 2);
        if (result.count != 1) {
            std::cout << "not unique\n";
            status = 1;
            continue;
        }
        const Grade grade = gradePuzzle(*givens);
        if (grade.solved && grade.grid != result.solutions[0]) {
            std::cout << "grader error\n";
            return 3;
        }
        std::cout << countGivens(*givens) << ' ' << techniqueName(grade.hardest) << '\n';
    }
    return status;
}
