#include "ConvertError.h"
#include "GridFixtures.h"
#include "Random.h"
#include "Ufrmtk.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// A bank of small lists whose lines are told apart by their given count: line i of
// list L has its first (L * 10 + i) cells as givens.
struct TestBank {
    std::array<std::vector<std::string>, kBankLevels> text;
    std::array<std::vector<std::string_view>, kBankLevels> views;
    Bank bank;

    explicit TestBank(std::size_t linesPerList) {
        const std::string solution = solutionLine();
        for (std::size_t level = 0; level < text.size(); ++level) {
            for (std::size_t i = 0; i < linesPerList; ++i) {
                std::string line = solutionLine(1); // all letters
                const std::size_t givens = level * 10 + i;
                line.replace(0, givens, solution.substr(0, givens));
                text[level].push_back(line);
            }
            views[level].assign(text[level].begin(), text[level].end());
            bank[level] = BankList(views[level]);
        }
    }
};

} // namespace

TEST(LevelSelection, EachLevelDrawsFromItsOwnList) {
    const TestBank bank(5);
    for (int level = 0; level < kBankLevels; ++level) {
        for (int game = 0; game < 20; ++game) {
            TQJ qj;
            LoadRandomPuzzle(qj, level, bank.bank);
            const int index = givenCount(qj) - level * 10;
            EXPECT_GE(index, 0) << "level " << level;
            EXPECT_LT(index, 5) << "level " << level;
            EXPECT_TRUE(isValidSolution(qj));
        }
    }
}

TEST(LevelSelection, DrawsUniformlyOverEveryLine) {
    // The given count tells which line was drawn; every line, the last one included,
    // must come up about equally often.
    constexpr std::size_t lines = 8;
    const TestBank bank(lines);
    std::array<int, lines> hits{};
    constexpr int games = 8000;
    TQJ qj;
    for (int game = 0; game < games; ++game) {
        LoadRandomPuzzle(qj, 2, bank.bank);
        ++hits[static_cast<std::size_t>(givenCount(qj) - 20)];
    }
    for (std::size_t i = 0; i < lines; ++i) {
        EXPECT_NEAR(hits[i], games / lines, games / lines * 0.15) << "line " << i;
    }
}

TEST(LevelSelection, EveryGameDrawsAfreshWhateverTheGeneratorHeld) {
    // The generator holds 0 at start-up. Were the line drawn from whatever state it
    // held, the first game of every session would take the same line.
    const TestBank bank(8);
    std::set<int> lines;
    TQJ qj;
    for (int game = 0; game < 40; ++game) {
        SetRandomState(0);
        LoadRandomPuzzle(qj, 1, bank.bank);
        lines.insert(givenCount(qj));
    }
    EXPECT_GT(lines.size(), 1u);
}

TEST(LevelSelection, LevelsOutsideTheBankFailWithAnEmptyText) {
    const TestBank bank(3);
    for (int level : {-1, 5, 100}) {
        TQJ qj;
        try {
            LoadRandomPuzzle(qj, level, bank.bank);
            FAIL() << "level " << level;
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'' is not a valid integer value");
        }
    }
}

TEST(EmbeddedBank, EveryListHoldsWellFormedLines) {
    for (int level = 0; level < kBankLevels; ++level) {
        const BankList& list = EmbeddedBank()[static_cast<std::size_t>(level)];
        ASSERT_GE(list.count(), 2u) << "level " << level;
        for (std::size_t i = 0; i < list.count(); ++i) {
            const std::string_view line = list.line(i);
            ASSERT_EQ(line.size(), 81u) << "tk" << level << " line " << i;
            ASSERT_EQ(line.find_first_not_of("123456789ABCDEFGHI"), std::string_view::npos)
                << "tk" << level << " line " << i;
        }
    }
}
