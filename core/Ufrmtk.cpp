// Level selection over the puzzle bank.
#include "Ufrmtk.h"

#include "Random.h"

void LoadRandomPuzzle(TQJ& grid, int level, const Bank& bank) {
    ReseedRandom();
    std::string_view line;
    if (level >= 0 && level < kBankLevels) {
        const BankList& list = bank[static_cast<std::size_t>(level)];
        // Exactly one draw between this reseed and the shuffle's, uniform over every
        // line of the list.
        const int index = RandomBelow(static_cast<int>(list.count()));
        line = list.line(static_cast<std::size_t>(index));
    }
    grid.LoadFromLine(line);
}
