// UIKit::ContainerListItemCtrl: a list row hosting a whole client control
// (built from a descriptor or a template) under its "Header" button; the
// toggle button (id 8031) collapses and expands it. Its height follows the
// header and the client, and its list re-arranges whenever it changes. It
// sorts by the decimal text of its own identifier, then of its client's.
//
// GUI thread only; a child window owned by its list, the client and the
// header are child windows of the item.
#pragma once

#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {

class KX_EXPORT ContainerListItemCtrl : public ListItemCtrl
{
public:
    ContainerListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ContainerListItemCtrl() override;

    bool Show(bool show = true) override;
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnChildSize(wxSizeEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    TString<wchar_t> GetSortString() const override;
    void UpdateLayout() override;

    virtual void OnToggle(wxCommandEvent& event);

    // Replaces the client; an empty descriptor changes nothing.
    void SetClientCtrl(BaseCtrlDescriptorPtr descriptor);
    // The same from a template, the client taking the item's identifier; the
    // present client goes even when the new one cannot be made.
    void SetClientCtrl(const TString<wchar_t>& templateName);
    // Height from the header and, expanded, the client; then the list
    // re-arranges.
    void DisplayClientArea();
    void UpdateParentList();

    bool IsExpanded() const { return m_bExpanded; }
    Control* GetClientCtrl() const { return m_pClient; }
    ButtonCtrl* GetHeader() const { return m_pHeader; }

    static constexpr int c_nToggleId = 8031;

private:
    // Detaches and destroys the client.
    void DropClient();
    void PlaceClient();

    bool m_bExpanded;
    Control* m_pClient;
    ButtonCtrl* m_pHeader;
    TString<wchar_t> m_strContainerSortString;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
