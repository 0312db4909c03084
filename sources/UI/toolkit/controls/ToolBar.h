// UIKit::ToolBar: a panel laying out a row of buttons from the left
// padding, its spacers (id 8032) sharing the free width, with one pushed
// button that gets EVT_PUSH_BUTTON (and the one pushed before,
// EVT_RAISE_BUTTON, on request). The buttons are its child windows; the
// item list does not own them, except that RemoveAllItems destroys them.
// GUI thread (the item lock only keeps the list whole within one call).
#pragma once

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <vector>

namespace UIKit {

class KX_EXPORT ToolBar : public PanelCtrl
{
public:
    ToolBar(wxWindow* parent, int id, const wxRect& bounds);
    ~ToolBar() override;

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    // The descriptor's children that are buttons become the items.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    void OnSetFocus(wxFocusEvent& event) override;

    // False for a toolbar loaded from another descriptor class.
    virtual bool AutoHide() const;
    virtual void ArrangeItems();
    // A button made from the descriptor, appended (not arranged). A control
    // of another class is destroyed and logged: false.
    virtual bool AddItem(BaseCtrlDescriptorPtr descriptor);
    // In front of the first item with that id, else at the end.
    virtual bool InsertItem(BaseCtrlDescriptorPtr descriptor, unsigned int beforeId);
    // In the place of the first item with that id, which is destroyed;
    // false, nothing made, when there is none or the new one fails.
    virtual bool ReplaceItem(BaseCtrlDescriptorPtr descriptor, unsigned int id);
    virtual bool ShowItem(unsigned int id, bool show);
    virtual bool EnableItem(unsigned int id, bool enable);
    virtual void RemoveAllItems();

    void PushButton(int id, bool raisePrevious);

    const std::vector<ButtonCtrl*>& GetItems() const { return m_vecItems; }
    int GetPushedId() const { return m_nPushedId; }

    static constexpr int c_nSpacerId = ButtonCtrl::c_nSpacerId;
    static const wxEventType EVT_PUSH_BUTTON;
    static const wxEventType EVT_RAISE_BUTTON;

private:
    // The control made for an item descriptor when it is a button; any
    // other is destroyed (logged) and gives null.
    ButtonCtrl* CreateItem(BaseCtrlDescriptorPtr descriptor);
    ButtonCtrl* FindItem(unsigned int id) const;
    void PostTo(int id, wxEventType type);

    Toolkit::Mutex m_ItemLock;
    std::vector<ButtonCtrl*> m_vecItems;
    int m_nPushedId;
};

} // namespace UIKit
