// bankgen: writes the puzzle bank data/tk0.txt .. data/tk4.txt and prints a summary
// per list. The same seed and options give the same files byte for byte.
//
// Usage: bankgen [--seed N] [--steps N] [--extra N] [--threads N] [--out DIR]
//                [--only LEVEL]
//   --seed     the run's seed (default 20261212, the one the shipped bank uses)
//   --steps    local-search steps per puzzle (default 800)
//   --extra    candidates made per list beyond the 500 kept (default 60)
//   --threads  worker threads (default 2); the files do not depend on it
//   --out      folder for tk0.txt .. tk4.txt (default "data")
//   --only     build only that list (for trials; the other lists are not written)
#include "BankBuilder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace velmor;

namespace {

int usage() {
    std::cerr << "usage: bankgen [--seed N] [--steps N] [--extra N] [--threads N] "
                 "[--out DIR] [--only LEVEL]\n";
    return 2;
}

void summarise(int level, const BankListResult& list) {
    int fewest = 81;
    int most = 0;
    long total = 0;
    std::map<Technique, int> byTechnique;
    for (const auto& entry : list.entries) {
        fewest = std::min(fewest, entry.givens);
        most = std::max(most, entry.givens);
        total += entry.givens;
        ++byTechnique[entry.hardest];
    }
    std::printf("tk%d: %zu lines, givens %d-%d, average %.2f, %.1f s\n", level, list.entries.size(),
                fewest, most, static_cast<double>(total) / static_cast<double>(list.entries.size()),
                list.seconds);
    for (const auto& [technique, count] : byTechnique) {
        std::printf("      %-20s %d\n", techniqueName(technique), count);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    BankOptions options;
    std::string out = "data";
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
        const bool numeric = !value.empty() && *end == '\0';
        if (arg == "--out") {
            out = value;
        } else if (!numeric) {
            return usage();
        } else if (arg == "--seed") {
            options.seed = number;
        } else if (arg == "--steps") {
            options.searchSteps = static_cast<int>(number);
        } else if (arg == "--extra") {
            options.extraTasks = static_cast<int>(number);
        } else if (arg == "--threads") {
            options.threads = static_cast<int>(number);
        } else if (arg == "--only") {
            only = static_cast<int>(number);
        } else {
            return usage();
        }
    }
    std::vector<std::string> taken;
    try {
        for (int level = 0; level < 5; ++level) {
            if (only >= 0 && level != only) {
                continue;
            }
            const BankListResult list = buildList(level, options, taken);
            const std::string path = out + "/tk" + std::to_string(level) + ".txt";
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            for (const auto& entry : list.entries) {
                file << entry.line << '\n';
            }
            file.close();
            if (!file) {
                std::cerr << "bankgen: cannot write " << path << "\n";
                return 1;
            }
            summarise(level, list);
        }
    } catch (const std::exception& e) {
        std::cerr << "bankgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
