// UICommonCtrls::LanguagesSettingItem: the languages node: one check row
// (LanguageSettingItem) per culture of the pack, the culture in use
// checked. Choosing another asks, on the common question screen, whether
// to restart; OK makes it the culture preference, starts a new instance
// ("-restart") and closes this one. When the new instance cannot be
// started the program stays open, the choice is undone and the common
// error screen says so. GUI thread.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class LanguagesSettingItem : public UIKit::SettingItem, public UIKit::IDelegate
{
public:
    LanguagesSettingItem();
    ~LanguagesSettingItem() override;

    // Shown when the pack has more than one culture.
    bool IsVisible() override;
    // Records the choice and asks the question.
    void SetCurrentCulture(const TString<wchar_t>& name);

    void doFlush() override;
    void doRollback() override;

    const TString<wchar_t>& GetChosenCulture() const { return m_strChosenCulture; }
    bool IsRestartStarted() const { return m_bRestartStarted; }
    UIKit::IDelegate& GetErrorDelegate() { return m_ErrorDelegate; }

    static const wchar_t* const c_szQuestionScreen;
    static const wchar_t* const c_szErrorScreen;

private:
    // Starts the new instance with this one's arguments; false when it
    // could not be started (logged).
    static bool StartNewInstance();
    void RestartFailed(const TString<wchar_t>& previousCulture);

    bool m_bSeveralCultures;
    TString<wchar_t> m_strChosenCulture;
    bool m_bRestartStarted;
    // The error screen's OK goes back where the question came from: the
    // dashboard sets a delegate's return screen to the screen it slides in
    // over, which is the question here.
    class ErrorDelegate : public UIKit::IDelegate
    {
    public:
        void SetBackTo(const TString<wchar_t>& screen) { m_strBackTo = screen; }
        void doFlush() override;
        void doRollback() override;

    private:
        TString<wchar_t> m_strBackTo;
    };

    // The texts of the error screen; its OK goes back to the culture rows.
    ErrorDelegate m_ErrorDelegate;
};

} // namespace UICommonCtrls
