// velmor_solve: reads puzzles, one per line (bank lines, or 81 characters in the
// bank's column order with "0" or "." for empty cells), and prints for each the
// number of solutions found (0, 1, or 2 meaning "two or more") and, when there is
// one, the solution as a bank line with the puzzle's givens kept as digits.
#include "Board.h"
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
        std::cout << result.count;
        if (result.count == 1) {
            std::cout << ' ' << formatPuzzleLine(*givens, result.solutions[0]);
        }
        std::cout << '\n';
    }
    return status;
}
