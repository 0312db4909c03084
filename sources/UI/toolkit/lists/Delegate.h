// UIKit::IDelegate: what a screen asks of the code behind it when the user
// says OK or Cancel, and the texts the common question and error screens
// show. It is an event dispatcher too: the code behind a list pushes row
// changes and progress to the lists and screens listening, from any
// thread. The defaults of doFlush and doRollback go back to the screen
// that was showing when this delegate's screen slid in.
//
// Threads: DispatchEvent from any thread (it only posts copies); the rest
// on the GUI thread. Owned by the plug-in code that makes it; screens and
// lists hold plain pointers and must be handed another before it goes.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class IDataSource;

class KX_EXPORT IDelegate : public EventDispatcher
{
public:
    IDelegate();
    ~IDelegate() override;

    // Both ask the dashboard to go back to the return screen with the
    // return animation; nothing without a dashboard.
    virtual void doFlush();
    virtual void doRollback();
    // Does nothing here.
    virtual void doMakeScreenAndDisplay(IDataSource* dataSource);

    // The screen OK and Cancel lead back to; the dashboard sets it to the
    // screen showing when this delegate's screen slides in.
    void SetReturnScreenName(const TString<wchar_t>& name) { m_strReturnScreen = name; }
    const TString<wchar_t>& GetReturnScreenName() const { return m_strReturnScreen; }
    void SetReturnAnimation(Animation animation) { m_returnAnimation = animation; }
    Animation GetReturnAnimation() const { return m_returnAnimation; }
    // What the common error and question screens show: a title, a message,
    // the labels of the two answers (kept when empty) and the error
    // screen's OK button.
    void SetTitleText(const TString<wchar_t>& text) { m_strTitle = text; }
    const TString<wchar_t>& GetTitleText() const { return m_strTitle; }
    void SetMessageText(const TString<wchar_t>& text) { m_strMessage = text; }
    const TString<wchar_t>& GetMessageText() const { return m_strMessage; }
    void SetButtonLabels(const TString<wchar_t>& first, const TString<wchar_t>& second);
    const TString<wchar_t>& GetFirstButtonLabel() const { return m_strFirstButton; }
    const TString<wchar_t>& GetSecondButtonLabel() const { return m_strSecondButton; }
    void ShowOkButton(bool show) { m_bOkButtonShown = show; }
    bool IsOkButtonShown() const { return m_bOkButtonShown; }

protected:
    TString<wchar_t> m_strReturnScreen;
    // 0 until a delegate sets it.
    Animation m_returnAnimation;
    TString<wchar_t> m_strTitle;
    TString<wchar_t> m_strMessage;
    TString<wchar_t> m_strFirstButton;
    TString<wchar_t> m_strSecondButton;
    bool m_bOkButtonShown;
};

} // namespace UIKit
