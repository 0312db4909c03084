// Parse of a large description (about 1 MB: screens of nested controls),
// deferred and in full; a deferred parse followed by the read of one screen,
// as the program reads a description; a full walk of a deferred tree; and
// the writer. Completing a chain of nested elements level by level above a
// large innermost content, for chains of several depths (the time should
// not grow with the depth times the content).
#include "UI/toolkit/xml/xml_tree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string LargeDescription(int screens)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Dashboard name=\"dashboard\">\n";
    for (int s = 0; s < screens; ++s) {
        const std::string n = std::to_string(s);
        text += "  <Screen name=\"screen" + n + "\">\n";
        text += "    <Control class=\"Panel\" name=\"panel" + n + "\" size=\"400,300\" colour=\"1,2,3,255\">\n";
        // Each screen has 62 elements: the screen, its panel and 20 buttons of three elements
        // each. With the 250 screens of Text() and the outer Dashboard that makes 15,501.
        for (int c = 0; c < 20; ++c) {
            text += "      <Control class=\"Button\" name=\"b" + std::to_string(c) +
                    "\" label=\"LB_BUTTON &amp; more\" id=\"ID_OK\">\n"
                    "        <Image margin=\"1,2,3,4\">button.png</Image>\n"
                    "        <Font face=\"Sans\" size=\"9\" />\n"
                    "      </Control>\n";
        }
        text += "    </Control>\n  </Screen>\n";
    }
    return text + "</Dashboard>\n";
}

const std::string& Text()
{
    // Built once and handed out by reference. Callers fetch it before their loops, so building it
    // is not timed.
    static const std::string text = LargeDescription(250);
    return text;
}

void Walk(_XML_NODE* node)
{
    // The result is dropped. The call is made for its effect on a deferred node, whose children
    // have to be read before the loop below can count them.
    node_find_first(node, nullptr);
    for (uint32_t i = 0; i < node_get_child_count(node); ++i)
        Walk(node_get_child_at(node, i));
}

// The flag goes straight to node_set_doc: 1 defers, 0 parses in full. Creating and destroying the
// tree are part of the timed work in both cases.
void Parse(benchmark::State& state, int deferred)
{
    const std::string& text = Text();
    for (auto _ : state) {
        _XML_NODE* root = nullptr;
        node_create(&root, "root");
        node_set_doc(root, text.c_str(), nullptr, deferred);
        benchmark::DoNotOptimize(root);
        node_destroy(&root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseDeferred(benchmark::State& state) { Parse(state, 1); }
void BM_ParseFull(benchmark::State& state) { Parse(state, 0); }

void BM_ParseDeferredReadOneScreen(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        _XML_NODE* root = nullptr;
        node_create(&root, "root");
        node_set_doc(root, text.c_str(), nullptr, 1);
        // Screens are numbered 0 to 249, so 125 of them come before this one and the search passes
        // about half the document.
        _XML_NODE* screen = node_find_by_attribute(root, "Screen", "name", "screen125");
        // The path leads from the screen through its panel and a button to the button's Font,
        // whose size is "9" in every button.
        benchmark::DoNotOptimize(node_get_child_attribute(screen, "Control/Control/Font", "size"));
        node_destroy(&root);
    }
    // The rate is based on the whole text, although only one screen is read, so it can be compared
    // with the rates of the other parses.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseDeferredWalkAll(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        _XML_NODE* root = nullptr;
        node_create(&root, "root");
        node_set_doc(root, text.c_str(), nullptr, 1);
        Walk(root);
        node_destroy(&root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_Write(benchmark::State& state)
{
    _XML_NODE* root = nullptr;
    node_create(&root, "root");
    // Parsed in full and outside the loop, so that the loop times the writer alone.
    node_set_doc(root, Text().c_str(), nullptr, 0);
    uint32_t size = 0;
    for (auto _ : state) {
        char* out = nullptr;
        node_get_doc(root, &out, &size);
        benchmark::DoNotOptimize(out);
        // node_get_doc hands over a new buffer on each call, and the caller releases it with free.
        free(out);
    }
    node_destroy(&root);
    // The rate counts the bytes written, not those of the source text. The tree does not change,
    // so the size from the last iteration stands for the others.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_CompleteNestedChain(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    // 65,536 elements of 10 characters, 655,360 in all, sit in the innermost element. A level adds
    // only 7 characters of tags, 3,584 for 512 levels, so the text is nearly the same size at each
    // depth and the times can be compared directly.
    for (int i = 0; i < 1 << 16; ++i)
        text += "<b x=\"1\"/>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    for (auto _ : state) {
        _XML_NODE* root = nullptr;
        node_create(&root, "root");
        node_set_doc(root, text.c_str(), nullptr, 1);
        _XML_NODE* node = root;
        // Takes levels - 1 steps, 63 for a chain of 64, each asking the node just found for its
        // child. It stops early if a step finds nothing.
        for (int level = 1; level < levels && node; ++level)
            node = node_find_first(node, "a");
        benchmark::DoNotOptimize(node);
        node_destroy(&root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_CompleteNestedChain)->Arg(64)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeferred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeferredReadOneScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeferredWalkAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
