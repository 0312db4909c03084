// Whether two numbers name the same party: equal when both carry a country
// code, else the same last six characters, separators dropped either way.
#include "contacts/PhoneNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One pair of numbers and the verdict on it. The test runs a pair in both orders, so a row needs
// only one of them.
struct SamePartyCase
{
    const char* name;
    const wchar_t* a;
    const wchar_t* b;
    // True also makes the test compare the index keys of the two numbers; false leaves the keys
    // unchecked.
    bool same;
};

TEST(PhoneNumbersTest, SameParty)
{
    // In the rows without a country code, 0612345678 and +33612345678 both end in 345678 and
    // match, while 0612045678 ends in 045678 and does not. 45678 has only five characters, so it
    // is compared whole and differs from 345678.
    const SamePartyCase cases[] = {
        // Both with a country code.
        {"equal", L"+33612345678", L"+33612345678", true},
        {"equal with blanks, dashes, dots, brackets", L"+33 (6) 12-34.56/78", L"+33612345678", true},
        {"00 prefix for the plus", L"0033612345678", L"+33612345678", true},
        {"another country, same last six digits", L"+4915112345678", L"+33612345678", false},
        {"another country by its 00 prefix", L"004915112345678", L"+33612345678", false},
        {"seventh digit from the right differs", L"+33602345678", L"+33612345678", false},
        {"one digit more", L"+336123456789", L"+33612345678", false},
        // One without its country code: the last six characters.
        {"national form", L"0612345678", L"+33612345678", true},
        {"national form with separators", L"06-12-34-56-78", L"+33 6 12 34 56 78", true},
        {"national form, seventh digit differs", L"0602345678", L"+33612345678", true},
        {"national form, sixth digit differs", L"0612045678", L"+33612345678", false},
        {"national form against the other country", L"0612345678", L"+4915112345678", true},
        {"two national forms, same last six", L"0612345678", L"0712345678", true},
        {"two national forms, last digit differs", L"0612345678", L"0612345679", false},
        // Short numbers compare whole.
        {"short number", L"112", L"112", true},
        {"short number with blanks", L"1 1 2", L"112", true},
        {"short numbers differ", L"2000", L"20001", false},
        {"five digits against a longer number", L"45678", L"+33612345678", false},
        {"five digits against a national number", L"45678", L"0612345678", false},
        {"empty and blank", L"", L"   ", true},
        {"empty and a number", L"", L"112", false},
    };
    for (const SamePartyCase& c : cases) {
        EXPECT_EQ(c.same, Contacts::IsSamePhoneNumber(c.a, c.b)) << c.name;
        // The rule is symmetric; code that looked for the country code in one argument only could
        // pass in one order and fail in the other.
        EXPECT_EQ(c.same, Contacts::IsSamePhoneNumber(c.b, c.a)) << c.name << " (swapped)";
        // Equal keys are needed for a match but do not prove one. 0612345678 matches both
        // +33612345678 and +4915112345678, so all three share a key, yet the last two are
        // different parties.
        if (c.same) {
            EXPECT_EQ(std::wstring(Contacts::NumberKey(c.a)), std::wstring(Contacts::NumberKey(c.b)))
                << c.name << ": matching numbers share their index key";
        }
    }
}

} // namespace
