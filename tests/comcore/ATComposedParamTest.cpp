// A placeholder filled with composed fields: commas and quotes put in by the
// engine, every field checked, the other placeholders still filled after.
#include "comcore/ATComposedParam.h"

#include <gtest/gtest.h>

using ComCore::ATCommand;
using ComCore::ATField;
using ComCore::ComposeParam;

namespace {

ATCommand Write()
{
    ATCommand command("AT+CPBW={id},\"{tel}\",{type},\"{name}\"{ext}", "", 5000, 1000, true, false, false, false);
    command.SetRetryOnErrorParameters(2, 100, {"+CME ERROR: 14"});
    return command;
}

} // namespace

TEST(ATComposedParamTest, FieldsBecomeOneValueTheOtherPlaceholdersStillTake)
{
    const ATCommand fresh = Write();
    auto composed = ComposeParam(fresh, "ext",
                                 {{"Work", true}, {"+33700", true}, {"145", false}, {"", true}, {"", true}, {"0", false}});
    ASSERT_TRUE(composed);
    ASSERT_TRUE(composed->SetParam("id", "3"));
    ASSERT_TRUE(composed->SetParam("tel", "0600"));
    ASSERT_TRUE(composed->SetParam("type", "129"));
    ASSERT_TRUE(composed->SetParam("name", "Anna"));
    EXPECT_EQ("AT+CPBW=3,\"0600\",129,\"Anna\",\"Work\",\"+33700\",145,,,0", composed->text);
    EXPECT_EQ(2u, composed->retryCount);
    EXPECT_EQ(5000u, composed->replyTimeout);

    auto empty = ComposeParam(fresh, "ext", {});
    ASSERT_TRUE(empty);
    EXPECT_EQ("AT+CPBW={id},\"{tel}\",{type},\"{name}\"", empty->text);
    EXPECT_FALSE(ComposeParam(fresh, "missing", {{"x", true}}));
}

TEST(ATComposedParamTest, FieldThatWouldChangeTheCommandRefusesTheWhole)
{
    const struct
    {
        const char* name;
        ATField field;
    } refused[] = {
        {"quote ends the quoted field", {"a\",9,\"b", true}},
        {"line end", {"a\rAT+CFUN=0", true}},
        {"placeholder shape", {"{tel}", true}},
        {"comma adds a field", {"1,2", false}},
        {"semicolon chains", {"1;+CFUN=0", false}},
        {"backslash", {"a\\", true}},
    };
    const ATCommand fresh = Write();
    for (const auto& r : refused)
        EXPECT_FALSE(ComposeParam(fresh, "ext", {{"ok", true}, r.field})) << r.name;
    EXPECT_TRUE(ComposeParam(fresh, "ext", {{"a,b;c", true}})) << "separators inside quotes are text";
}
