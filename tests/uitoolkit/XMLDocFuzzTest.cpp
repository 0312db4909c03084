// Broken descriptions under the parser: truncations of sample
// descriptions and a bounded number of seeded random mutations. Meant to run
// under AddressSanitizer; a fault shows as a report or a hang.
#include "fuzz/UIXmlFuzz.h"

#include "support/SeededEdits.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const c_sample =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE Dashboard PUBLIC \"-//KX//UI\" \"ui.dtd\">\n"
    "<!-- dashboard -->\n"
    "<Dashboard name=\"dashboard\" size=\"400,300\">\n"
    "\t<Template name=\"Btn\">\n"
    "\t\t<Control class=\"Button\" name=\"tpl\" label=\"LB_OK &amp; more\" id=\"ID_OK\">\n"
    "\t\t\t<Image margin=\"1,2,3,4\">button.png</Image>\n"
    "\t\t</Control>\n"
    "\t</Template>\n"
    "\t<Control class=\"Panel\" name=\"main\">\n"
    "\t\t<Control class=\"Panel\" name=\"nested\"><Control class=\"Text\" name=\"t\" /></Control>\n"
    "\t\t<Text><![CDATA[<b>raw</b> & ]]]]></Text>\n"
    "\t\t<Font face=\"Sans\" size=\"9\" colour=\"0;0;0;255\"/>\n"
    "\t</Control>\n"
    "\t<Events><Event name=\"click\" target=\"main\">go</Event></Events>\n"
    "\t<!-- trailing comment -->\n"
    "</Dashboard>\n";

std::vector<std::string> Samples()
{
    std::vector<std::string> samples{c_sample};
    // Descriptions kept in the repository's data, when there are any.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(kxtest::SourceTreeFile("data"), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".xml" && it->file_size() < 64 * 1024)
            samples.push_back(kxtest::ReadFile(it->path().string()));
    }
    return samples;
}

} // namespace

// The cut points of a sample: every one for a small sample; for a large one
// (each parse is linear, so every cut would be quadratic) the cuts at and
// just after each tag bracket, where the parser changes state.
std::vector<size_t> CutPoints(const std::string& sample)
{
    std::vector<size_t> cuts;
    const bool small = sample.size() < 8 * 1024;
    for (size_t n = 0; n <= sample.size(); ++n) {
        const bool boundary = n < sample.size() && (sample[n] == '<' || sample[n] == '>');
        const bool afterBoundary = n > 0 && (sample[n - 1] == '<' || sample[n - 1] == '>');
        if (small || boundary || afterBoundary || n == sample.size())
            cuts.push_back(n);
    }
    return cuts;
}

TEST(XMLDocFuzzTest, EveryTruncationOfTheSamples)
{
    for (const std::string& sample : Samples())
        for (size_t n : CutPoints(sample))
            ASSERT_TRUE(kxtest::FuzzXmlOnce(sample.data(), n)) << "truncated at " << n;
}

TEST(XMLDocFuzzTest, SeededRandomMutations)
{
    const std::string markup = "<>/!-[]\"= \t\n?&;CDAT";
    std::mt19937 random(20261214);
    std::vector<std::string> samples = Samples();
    for (int round = 0; round < 3000; ++round) {
        const std::string text = kxtest::SeededEdit(random, samples, markup);
        ASSERT_TRUE(kxtest::FuzzXmlOnce(text.data(), text.size())) << "round " << round << ": " << text;
    }
}

TEST(XMLDocFuzzTest, RandomBytes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string text(random() % 200, '\0');
        for (char& c : text)
            c = random() % 3 == 0 ? "<>/\"=!-"[random() % 7] : static_cast<char>(1 + random() % 255);
        ASSERT_TRUE(kxtest::FuzzXmlOnce(text.data(), text.size())) << "round " << round;
    }
}
