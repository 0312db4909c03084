// Descriptions for descriptor tests: an open folder pack with a few
// graphics and strings, the control factory and the template registry
// installed, test generators registered by class name, and XML text loaded
// through the real loader.
#pragma once

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "uitoolkit/PackFixture.h"

#include <memory>

namespace kxtest {

// Builds descriptors of class D; controls are bare panels (not loaded)
// with the descriptor's identifier for -1.
template <class D>
class TestGenerator : public UIKit::ICtrlFactoryGenerator
{
public:
    UIKit::BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<UIKit::XMLNode> node) override
    {
        ++m_nDescriptors;
        return UIKit::BaseCtrlDescriptorPtr(new D(node));
    }
    UIKit::Control* DoCreateControl(UIKit::BaseCtrlDescriptorPtr descriptor, wxWindow* parent, int id) override
    {
        return new UIKit::PanelCtrl(parent, id == -1 ? descriptor->m_id : id, wxRect(), wxBORDER_NONE);
    }
    int m_nDescriptors = 0;
};

// One parsed description; Root() is its root element.
class Xml
{
public:
    explicit Xml(const std::string& text)
    {
        WriteFile(m_Dir.File("d.xml"), text);
        m_bLoaded = m_Loader.LoadFromFile(Toolkit::UTF8::ToUNICODE(m_Dir.File("d.xml")));
    }
    Toolkit::smart_ptr<UIKit::XMLNode> Root()
    {
        return Toolkit::smart_ptr<UIKit::XMLNode>(new UIKit::XMLNode(m_Loader.m_pXmlNode));
    }
    UIKit::XMLLoader& Loader() { return m_Loader; }
    bool Loaded() const { return m_bLoaded; }

private:
    TempDir m_Dir;
    UIKit::XMLLoader m_Loader;
    bool m_bLoaded = false;
};

class DescriptorFixture : public PackFixture
{
public:
    DescriptorFixture()
        : m_Factory(new UIKit::CtrlFactory), m_Templates(new UIKit::TemplateManager)
    {
        FolderPack("p.ar", {{"strings.en/s.txt", "LB_TITLE \"Title text\"\nLB_TIP \"Tip text\"\n"},
                            {"graphics/icon.png", PngBytes(8, 6)},
                            {"graphics/strip.png", PngBytes(300, 10)},
                            {"graphics/strip350.png", PngBytes(350, 10)},
                            {"graphics/sub/thumb.png", PngBytes(4, 12)}});
        EXPECT_TRUE(Appearance().Init());
    }

    template <class D>
    std::shared_ptr<TestGenerator<D>> Register(const wchar_t* name)
    {
        TestGenerator<D>* g = new TestGenerator<D>;
        // The factory owns it; the test keeps a plain view.
        m_Factory->AddGenerator(name, UIKit::CtrlFactoryGeneratorPtr(g));
        return std::shared_ptr<TestGenerator<D>>(g, [](TestGenerator<D>*) {});
    }

    // The descriptor of class D read from the root element of `text`.
    template <class D>
    Toolkit::smart_ptr<D> Read(const std::string& text)
    {
        Xml xml(text);
        EXPECT_TRUE(xml.Loaded()) << text;
        return Toolkit::smart_ptr<D>(new D(xml.Root()));
    }

    UIKit::CtrlFactory& Factory() { return *m_Factory; }
    UIKit::TemplateManager& Templates() { return *m_Templates; }

private:
    SingletonScope<UIKit::CtrlFactory> m_Factory;
    SingletonScope<UIKit::TemplateManager> m_Templates;
};

} // namespace kxtest
