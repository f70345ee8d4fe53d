// The filing system's wildcards: '#' one character, '*' a run, neither a
// point; letters in either case.
#include <gtest/gtest.h>

#include "collection/Wildcard.h"

namespace {

TEST(Wildcard, MatchesAsTheFilingSystemDoes) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"$.ELITE", "$.ELITE", true},
        {"$.elite", "$.ELITE", true},
        {"$.ELITE", "$.ELITES", false},
        {"*.ELITE", "W.ELITE", true},
        {"*", "$.ELITE", false},  // a run stays within one part
        {"*.*", "$.ELITE", true},
        {"$.EL#TE", "$.ELITE", true},
        {"$.EL#TE", "$.ELTE", false},
        {"#.ELITE", "$.ELITE", true},
        {"$#ELITE", "$.ELITE", false},  // nor does '#' take a point
        {"$.Games.*", "$.Games.Elite", true},
        {"$.*.Elite", "$.Games.Elite", true},
        {"$.*.Elite", "$.Games.More.Elite", false},
        {"*E*E*", "ELITE", true},
        {"*E*E*", "ELIT", false},
        {"A*B*C", "AXBXBXC", true},
        {"", "", true},
        {"*", "", true},
        {"#", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nelkor::WildcardMatches(c.pattern, c.text), c.matches) << c.pattern << " against " << c.text;
    }
}

TEST(Wildcard, LiteralPrefixEndsAtTheFirstWildcard) {
    EXPECT_EQ(nelkor::LiteralPrefix("$.Games.E*"), "$.GAMES.E");
    EXPECT_EQ(nelkor::LiteralPrefix("$.EL#TE"), "$.EL");
    EXPECT_EQ(nelkor::LiteralPrefix("*.ELITE"), "");
}

}  // namespace
