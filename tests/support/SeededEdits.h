// Seeded random edits of sample texts, for the tests that throw broken
// input at a parser of outside data (and for the libFuzzer targets' seeded
// counterparts that CI runs). One call makes one mutant: a sample, then 1
// to 8 edits (a character replaced, characters inserted, a run erased, the
// rest cut off), the characters mostly drawn from `alphabet` (the markup
// the parser cares about), now and then any byte. The same seed gives the
// same mutants.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace kxtest {

// `maxInsert`: how many copies of a character one insertion puts in.
inline std::string SeededEdit(std::mt19937& random, const std::vector<std::string>& samples,
                              const std::string& alphabet, size_t maxInsert = 1)
{
    std::string text = samples[random() % samples.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = random() % text.size();
        const char c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        switch (random() % 4) {
        case 0: text[at] = c; break;
        case 1: text.insert(at, maxInsert > 1 ? 1 + random() % maxInsert : 1, c); break;
        case 2: text.erase(at, 1 + random() % 16); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

} // namespace kxtest
