// tests/engine/test_mutations.h - seeded byte mutations of valid inputs, for the input robustness tests
#ifndef TESTS_ENGINE_TEST_MUTATIONS_H
#define TESTS_ENGINE_TEST_MUTATIONS_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

// rounds per test: the committed default, or QUOB_MUTATION_ROUNDS for a longer run by hand
inline int MutationRounds(int defaultRounds)
{
    const char *text = getenv("QUOB_MUTATION_ROUNDS");
    int n = text ? atoi(text) : 0;
    return n > 0 ? n : defaultRounds;
}

// a small generator of its own, so a seed gives the same inputs everywhere
struct MutationRandom
{
    uint64_t state;
    explicit MutationRandom(uint64_t seed) : state(seed * 2862933555777941757ull + 3037000493ull) {}
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(state >> 33);
    }
    size_t Below(size_t n) { return n ? Next() % n : 0; }
};

// the pieces a mutation puts in: separators, digits, signs, numbers far out of range, non-finite texts
inline std::string MutationPiece(MutationRandom &rnd)
{
    static const char *const pieces[] = {
        ";", ",", "|", "=", "[", "]", "\r", "\n", "-", "+", "0", ":", "9", " ", "\"",
        "99999999999999999999", "-2147483648", "2147483647", "4294967296", "-1", "nan", "inf", "-inf", "1e39",
        "0x7fffffff", "\xff",
    };
    size_t n = sizeof pieces / sizeof pieces[0];
    size_t k = rnd.Below(n + 1);
    if (k == n)
        return std::string(1, '\0');   // a NUL inside the bytes
    return pieces[k];
}

// one to three random changes: flip, overwrite, insert, delete, truncate, extend, repeat a slice
inline std::string Mutate(const std::string &valid, MutationRandom &rnd)
{
    std::string s = valid;
    int changes = 1 + (int)rnd.Below(3);
    for (int c = 0; c < changes; c++)
    {
        size_t at = rnd.Below(s.size() + 1);
        switch (rnd.Below(8))
        {
        case 0:
            if (!s.empty())
                s[rnd.Below(s.size())] ^= (char)(1 << rnd.Below(8));
            break;
        case 1:
            if (!s.empty())
                s[rnd.Below(s.size())] = (char)rnd.Below(256);
            break;
        case 2:
            s.insert(at, MutationPiece(rnd));
            break;
        case 3:
            if (at < s.size())
                s.erase(at, 1 + rnd.Below(8));
            break;
        case 4:
            s.resize(rnd.Below(s.size() + 1));
            break;
        case 5:
            for (size_t n = rnd.Below(64); n > 0; n--)
                s += (char)rnd.Below(256);
            break;
        case 6:
            if (at < s.size())
            {
                std::string slice = s.substr(at, 1 + rnd.Below(32));
                for (size_t n = 1 + rnd.Below(4); n > 0; n--)
                    s.insert(at, slice);
            }
            break;
        default:
            s.insert(at, std::string(1 + rnd.Below(12), (char)('0' + rnd.Below(10))));
            break;
        }
    }
    return s;
}

#endif
