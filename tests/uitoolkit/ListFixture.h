// Lists on the gallery: row templates of every kind registered with the
// template manager, a list with its scroll area (up and down buttons, a
// scroll bar with a thumb) built by the real factory under the gallery's
// frame, and a data source of numbered rows.
#pragma once

#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/ContainerListItemCtrlGenerator.h"
#include "UI/toolkit/lists/ContainerListItemCtrl.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

namespace list {

// Row colours of the test lists, none of the gallery's.
const wxColour Odd(205, 75, 35);
const wxColour Even(35, 75, 205);
// The sample pack's thumb.png.
const wxColour Thumb(180, 180, 190);

const char* const c_szRowTemplates = R"(<Templates>
  <Control class="UIKit::ListItemCtrl" name="Row" bounds="0,0,200,20">
    <Template class="UIKit::StaticTextCtrl" name="MainLabel" bounds="0,0,120,20" padding="2,4,4,2">
      <Label placement="LEFT"></Label>
      <Font name="DejaVu Sans" ptsize="8" fore="250,250,250,255" disabled="90,90,90,255"/>
    </Template>
    <Template class="UIKit::PanelCtrl" name="NextIndicator" bounds="0,0,10,10">
      <BackgroundImage>gallery/arrow_enabled.png</BackgroundImage>
    </Template>
  </Control>
  <Control class="UIKit::CheckedListItemCtrl_" name="CheckRow" bounds="0,0,200,24">
    <Control class="UIKit::StatesBoxCtrl" name="StatesBox" bounds="100,2,80,20" id="ID_CHECKBOX">
      <Enabled>gallery/check_back.png</Enabled>
      <StateImage size="12,12" margin="4,0,4,0" placement="MiddleLeft">
        <ImageInactive>gallery/check_inactive.png</ImageInactive>
        <ImageActive>gallery/check_active.png</ImageActive>
        <ImageUnknown>gallery/check_unknown.png</ImageUnknown>
      </StateImage>
    </Control>
    <Control class="UIKit::PanelCtrl" name="WorkingProgress" bounds="80,2,16,16" visible="no">
      <BackgroundImage>gallery/panel_normal.png</BackgroundImage>
    </Control>
  </Control>
  <Control class="UIKit::LabeledListItemCtrl_" name="LabelRow" bounds="0,0,200,34">
    <Template class="UIKit::StaticTextCtrl" name="MainLabel" bounds="0,0,180,16">
      <Label placement="LEFT"></Label>
      <Font name="DejaVu Sans" ptsize="8" fore="250,250,250,255"/>
    </Template>
    <Template class="UIKit::StaticTextCtrl" name="DetailLabel" bounds="0,16,100,16">
      <Label placement="TopLeft"></Label>
      <Font name="DejaVu Sans" ptsize="8" fore="250,250,250,255"/>
    </Template>
  </Control>
  <Control class="UIKit::ContainerListItemCtrl" name="BoxRow" bounds="0,0,200,40">
    <Control class="UIKit::ButtonCtrl" name="Header" bounds="0,0,200,40">
      <Control class="UIKit::ButtonCtrl" name="Toggle" bounds="180,12,16,16" id="ID_TOGGLE">
        <Enabled>gallery/arrow_enabled.png</Enabled>
      </Control>
    </Control>
  </Control>
</Templates>)";

// A list 200 by `height` at (12, 228) of the gallery with a 12 wide scroll
// area: up and down buttons of 12 and the bar between them.
inline std::string ListXml(int height = 100)
{
    std::ostringstream xml;
    xml << "<Control class=\"UIKit::ListCtrl\" name=\"TestList\" bounds=\"12,228,200," << height << "\">"
        << "<Color altBackColorOdd=\"205,75,35,255\" altBackColorEven=\"35,75,205,255\"/>"
        << "<Control class=\"UIKit::VScrollCtrl\" name=\"VScrollCtrl\" bounds=\"188,0,12," << height << "\">"
        << "<Control class=\"UIKit::ButtonCtrl\" name=\"Up\" bounds=\"0,0,12,12\" id=\"ID_UP\">"
        << "<Enabled>gallery/arrow_enabled.png</Enabled></Control>"
        << "<Control class=\"UIKit::VScrollBar\" name=\"VScrollBar\" bounds=\"0,12,12," << height - 24 << "\">"
        << "<Thumb>thumb.png</Thumb></Control>"
        << "<Control class=\"UIKit::ButtonCtrl\" name=\"Down\" bounds=\"0," << height - 12
        << ",12,12\" id=\"ID_DOWN\"><Enabled>gallery/arrow_enabled.png</Enabled></Control>"
        << "</Control></Control>";
    return xml.str();
}

// Rows numbered from 0, labelled "Row 0000" and up (or by `label`); each
// decoration is recorded, and `jump` may move the row on.
class Rows : public UIKit::ListCtrlDataSource
{
public:
    Rows(const wchar_t* templateName, unsigned int count) : UIKit::ListCtrlDataSource(templateName), m_uCount(count)
    {
    }
    unsigned int getRowCount() override { return m_uCount; }
    bool isValidAt(unsigned int row) const override { return row < m_uCount; }
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override
    {
        m_vecDecorated.push_back(row);
        item.SetControlLabel(label ? label(row) : Label(row));
        if (jump)
            jump(row);
    }
    static TString<wchar_t> Label(unsigned int row)
    {
        wchar_t text[32];
        std::swprintf(text, 32, L"Row %04u", row);
        return text;
    }

    unsigned int m_uCount;
    std::vector<unsigned int> m_vecDecorated;
    std::function<void(unsigned int&)> jump;
    std::function<TString<wchar_t>(unsigned int)> label;
};

} // namespace list

class ListGuiFixture : public GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        if (!m_pFrame)
            return;
        m_Sample->Factory().AddGenerator(L"UIKit::ContainerListItemCtrl",
                                         UIKit::CtrlFactoryGeneratorPtr(new UIKit::ContainerListItemCtrlGenerator));
        Xml templates(list::c_szRowTemplates);
        ASSERT_TRUE(templates.Loaded());
        Toolkit::Instance<UIKit::TemplateManager>()->Load(templates.Root());
    }

    UIKit::ListCtrl* MakeList(int height = 100)
    {
        UIKit::ListCtrl* made = Build<UIKit::ListCtrl>(list::ListXml(height), m_pFrame);
        EXPECT_TRUE(made);
        if (made) {
            EXPECT_TRUE(made->GetScrollArea() && made->GetScrollArea()->GetScrollBar());
        }
        return made;
    }

    // Identifiers of the items in display order.
    static std::vector<int> Ids(UIKit::ListCtrl* list)
    {
        std::vector<int> ids;
        for (UIKit::ListItemCtrl* item : list->GetItems())
            ids.push_back(item->GetId());
        return ids;
    }
    // The items shown, with their tops.
    static std::vector<std::pair<int, int>> Shown(UIKit::ListCtrl* list)
    {
        std::vector<std::pair<int, int>> shown;
        for (UIKit::ListItemCtrl* item : list->GetItems())
            if (item->IsShown())
                shown.push_back({item->GetId(), item->GetPosition().y});
        return shown;
    }
    // Keeps the pointer off the lists, so no row shows its indicator.
    static void PointerAway() { xdo::MouseMove(1000, 760); }
};

} // namespace kxtest
