// Target pack_descriptions: the readers of an appearance pack's
// descriptions. The input is a description file, loaded as the program
// loads one; every element of it (up to a few hundred) is read with each
// typed reader on each of its attributes and its text, and as each kind of
// control, plug-in, event and image description whose reading needs no
// display (nested controls come through a factory, as in the program).
// Properties: reading never goes deeper than the parser's depth bound
// (no stack overflow, whatever the nesting); every reader answers its
// documented default for what it cannot read (no size, point or rectangle
// from fewer numbers than it needs, no colour from fewer than four), the
// same answer each time, a font size within its bounds; a description
// copied from another holds the same values.
#include "UI/toolkit/appearance/ImageDescriptor.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "UI/toolkit/xml/xml_tree.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

// Nested "Control" elements become plain descriptions, whatever their
// class: the control kinds with fonts need a display.
class PlainGenerator : public ICtrlFactoryGenerator
{
public:
    BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<XMLNode> node) override
    {
        return BaseCtrlDescriptorPtr(new BaseCtrlDescriptor(node));
    }
    Control* DoCreateControl(BaseCtrlDescriptorPtr, wxWindow*, int) override { return nullptr; }
};

// Count of numbers "," or ";" separated, empty pieces left out.
size_t NumberCount(const std::string& text)
{
    size_t count = 0;
    bool inPiece = false;
    for (char c : text) {
        const bool separator = c == ',' || c == ';';
        if (!separator && !inPiece)
            ++count;
        inPiece = !separator;
    }
    return count;
}

void ReadAttribute(XMLLoader& loader, const char* name)
{
    const size_t numbers = NumberCount(Toolkit::UTF8::ToUTF8(loader.ReadString("", name)));
    const wxSize size = loader.ReadSize("", name);
    const wxPoint point = loader.ReadPoint("", name);
    const wxRect rect = loader.ReadRect("", name);
    if (numbers < 2)
        KX_FUZZ_CHECK(size == wxSize(0, 0) && point == wxPoint(0, 0));
    if (numbers < 4) {
        KX_FUZZ_CHECK(rect == wxRect(0, 0, 0, 0));
        KX_FUZZ_CHECK(!loader.ReadColor("", name).IsOk());
    }
    KX_FUZZ_CHECK(!loader.ReadPadding("", name).IsNull());
    KX_FUZZ_CHECK(loader.ReadId("", name) == XMLLoader::IdFromName(loader.ReadString("", name)));
    loader.ReadBool("", name, true);
    loader.ReadInt("", name, 7);
    loader.ReadLabel("", name);
    // The same answers the second time.
    KX_FUZZ_CHECK(loader.ReadSize("", name) == size && loader.ReadRect("", name) == rect);
    TString<wchar_t> face = loader.ReadString("", name);
    int fontSize = loader.ReadInt("", name, 10);
    FontDescriptor::Reduce(face, fontSize);
    KX_FUZZ_CHECK(fontSize >= 1 && fontSize <= 1000);
    FontDescriptor::WeightFromText(face);
    FontDescriptor::StyleFromText(face);
}

void ReadElement(_XML_NODE* node)
{
    Toolkit::smart_ptr<XMLNode> handle(new XMLNode(node));
    XMLLoader loader(handle);
    for (uint32_t i = 0; i < node_attribute_count(node) && i < 16; ++i) {
        _XML_TAG* attribute = nullptr;
        if (node_get_attribute(node, i, &attribute) == XQ_OK && attribute && attribute->name)
            ReadAttribute(loader, attribute->name);
    }
    loader.ReadString("", "");
    loader.ReadInt("", "", 0);

    BaseCtrlDescriptorPtr base(new BaseCtrlDescriptor(handle));
    BaseCtrlDescriptor copy(base);
    KX_FUZZ_CHECK(copy.m_name == base->m_name && copy.m_id == base->m_id && copy.m_bounds == base->m_bounds &&
                  copy.m_controls.size() == base->m_controls.size());
    ProgressBarCtrlDescriptor progress(handle);
    AnimatedCtrlDescriptor animated(handle);
    SequencedImagesCtrlDescriptor images(handle);
    PluginDescriptor plugin(handle);
    EventDescriptor event(handle);
    ImageDescriptor image("Image", handle);
}

void Walk(_XML_NODE* node, size_t& budget)
{
    if (!node || budget == 0)
        return;
    --budget;
    ReadElement(node);
    for (uint32_t i = 0; i < node_get_child_count(node); ++i)
        Walk(node_get_child_at(node, i), budget);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::StartWx();
    CtrlFactory::s_pInstance = new Toolkit::smart_ptr<CtrlFactory>(new CtrlFactory);
    for (const wchar_t* name : {L"UIKit::PanelCtrl", L"UIKit::ButtonCtrl", L"UIKit::StaticTextCtrl", L"Panel"})
        (*CtrlFactory::s_pInstance)->AddGenerator(name, CtrlFactoryGeneratorPtr(new PlainGenerator));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kxfuzz::InputFile file(".xml");
    const TString<wchar_t> path =
        Toolkit::UTF8::ToUNICODE(file.Write(std::string(reinterpret_cast<const char*>(data), size)));
    XMLLoader loader;
    if (!loader.LoadFromFile(path) || !loader.m_pXmlNode)
        return 0;
    size_t budget = 300;
    Walk(loader.m_pXmlNode, budget);
    return 0;
}
