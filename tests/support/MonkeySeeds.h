#pragma once

#include <QtGlobal>

#include <vector>

namespace fb::test {

/**
 * The seeds of a random-use test: four by default, FURROWBOOK_MONKEY_SEEDS=N for a longer hunt.
 * (Read when the tests are listed, so set it for the run of the test binary itself.)
 */
inline std::vector<unsigned> monkeySeeds()
{
    const int n = qEnvironmentVariableIntValue("FURROWBOOK_MONKEY_SEEDS");
    std::vector<unsigned> out;
    for (int i = 1; i <= (n > 0 ? n : 4); ++i)
        out.push_back(unsigned(i));
    return out;
}

} // namespace fb::test
