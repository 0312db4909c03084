// The conversation rows of the SMS list: who the conversation is with (the
// contact's name, drawn, or the number on the "Sender" button that hands it
// to the contacts plug-in; with a "Name" template the name or number is
// always drawn there and "Sender" is only the button that hands the number
// over), the date and text of the latest message fitted into their areas,
// the contact's photo or a placeholder picture, the unread badge, and a
// tooltip with the date or the last delivery report.
// Two looks share one implementation: SMSListItemCtrl shows the time of day
// for today and a placeholder picture; SMSListItemCtrl2 the full date, no
// placeholder, and the thumb's "Selected" picture over the row while
// unread. The whole look comes from the row description's templates
// ("Thumb", "Date", "Message", "Name", "NewSMSPanel") and its child
// "Sender"; a missing one leaves its part out.
// GUI thread only; the windows belong to their list.
#pragma once

#include "UI/plugins/uisms/BASESMSListItemCtrl.h"
#include "UI/plugins/uisms/Sticker.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

#include <wx/bitmap.h>

namespace UIKit {
class ButtonCtrl;
}

namespace UISMS {

class ConversationRow : public BASESMSListItemCtrl
{
public:
    enum Look
    {
        FirstLook,
        SecondLook
    };

    ConversationRow(wxWindow* parent, int id, const wxRect& bounds, Look look);
    ~ConversationRow() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;
    void OnApplyControl(wxCommandEvent& event) override;
    TString<wchar_t> GetSortString() const override;
    void ToggleEditMode() override;
    void SetInformation(SMSThreadPtr thread) override;
    // Posts an edit click ("ID_EDIT") from the row to its list.
    virtual void OnDefaultControl(wxCommandEvent& event);

    void OnAddContact(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    // What the row prepared (tests).
    const TString<wchar_t>& GetDateText() const { return m_strDate; }
    const TString<wchar_t>& GetMessageText() const { return m_strMessage; }
    const TString<wchar_t>& GetNameText() const { return m_strName; }
    const wxBitmap& GetPhoto() const { return m_Photo; }
    const wxPoint& GetPhotoPosition() const { return m_PhotoPosition; }
    UIKit::ButtonCtrl* GetSenderButton() const { return m_pSender; }
    const StickerPtr& GetBadge() const { return m_pBadge; }
    const SMSThreadPtr& GetThread() const { return m_pThread; }

private:
    // The sender button's text area: its bounds less its padding (2 pixels
    // on every side without one).
    wxRect SenderBox() const;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> SenderDescriptor() const;
    void DrawPicture(wxDC& dc, const wxImage& image);

    const Look m_eLook;
    wxBitmap m_Photo;
    wxPoint m_PhotoPosition;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_pThumb;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pDate;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pMessage;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pName;
    StickerPtr m_pBadge;
    UIKit::ButtonCtrl* m_pSender;
    TString<wchar_t> m_strDate;
    TString<wchar_t> m_strSort;
    TString<wchar_t> m_strMessage;
    TString<wchar_t> m_strName;
    SMSThreadPtr m_pThread;

    wxDECLARE_EVENT_TABLE();
};

class SMSListItemCtrl : public ConversationRow
{
public:
    SMSListItemCtrl(wxWindow* parent, int id, const wxRect& bounds) : ConversationRow(parent, id, bounds, FirstLook) {}
};

class SMSListItemCtrl2 : public ConversationRow
{
public:
    SMSListItemCtrl2(wxWindow* parent, int id, const wxRect& bounds) : ConversationRow(parent, id, bounds, SecondLook)
    {
    }
};

} // namespace UISMS
