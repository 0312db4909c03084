#include "UI/plugins/comctrls/settings/LanguagesSettingItem.h"

#include "UI/plugins/comctrls/settings/LanguageSettingItem.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/RestartManagment.h"

#include <wx/app.h>

#include <string>
#include <vector>

namespace UICommonCtrls {

namespace {
const wchar_t* const c_szTitle = L"ArdentoneQuorrel";
}

const wchar_t* const LanguagesSettingItem::c_szQuestionScreen = L"UICommonCtrls::QuestionScreen";
const wchar_t* const LanguagesSettingItem::c_szErrorScreen = L"UICommonCtrls::ErrorScreen";

LanguagesSettingItem::LanguagesSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_SETTINGS_LANGUAGES"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel"),
      m_bSeveralCultures(false), m_bRestartStarted(false)
{
    SetTitleText(c_szTitle);
    SetMessageText(AppearanceText("LB_SETTINGS_RESTART"));
    SetButtonLabels(AppearanceText("LB_OK"), AppearanceText("LB_CANCEL"));
    m_ErrorDelegate.SetTitleText(c_szTitle);
    m_ErrorDelegate.SetMessageText(AppearanceText("LB_SETTINGS_RESTART_FAILED"));
    m_ErrorDelegate.SetButtonLabels(AppearanceText("LB_OK"), TString<wchar_t>());
    m_ErrorDelegate.ShowOkButton(true);

    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    if (!appearance)
        return;
    TString<wchar_t> current;
    appearance->GetCurrentCultureName(current);
    std::vector<UIKit::Appearance::CulturePtr> cultures;
    appearance->GetCultures(cultures);
    m_bSeveralCultures = cultures.size() > 1;
    for (const UIKit::Appearance::CulturePtr& culture : cultures)
        if (culture)
            AddItem(UIKit::SettingItemPtr(new LanguageSettingItem(culture->GetNativeName(), culture->GetName(), current)));
}

LanguagesSettingItem::~LanguagesSettingItem() {}

bool LanguagesSettingItem::IsVisible()
{
    return m_bSeveralCultures;
}

void LanguagesSettingItem::SetCurrentCulture(const TString<wchar_t>& name)
{
    m_strChosenCulture = name;
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szQuestionScreen, 3, this, nullptr);
}

void LanguagesSettingItem::doFlush()
{
    if (m_strChosenCulture.empty() || m_bRestartStarted)
        return;
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    UIKit::Appearance::CulturePtr culture = appearance ? appearance->FindCultureByName(m_strChosenCulture)
                                                       : UIKit::Appearance::CulturePtr();
    if (!culture) {
        KX_LOG_WARNING("The culture '" << m_strChosenCulture << "' is not in the pack: nothing changes.");
        m_strChosenCulture.clear();
        return;
    }
    m_bRestartStarted = true;
    TString<wchar_t> previous;
    appearance->GetCurrentCultureName(previous);
    appearance->UseCulture(culture);
    appearance->SetCultureToUserPreferences(culture->GetName());
    if (!StartNewInstance()) {
        RestartFailed(previous);
        return;
    }
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->CloseApplication();
}

bool LanguagesSettingItem::StartNewInstance()
{
    wxApp* app = UIKit::App::m_wxApp;
    Toolkit::smart_ptr<Toolkit::RestartManagment> restart = Toolkit::Instance<Toolkit::RestartManagment>();
    if (!app || !restart) {
        KX_LOG_ERROR("No restart service: the program cannot restart itself.");
        return false;
    }
    std::vector<std::wstring> arguments;
    for (int i = 0; i < app->argc; ++i)
        arguments.push_back(app->argv[i].ToStdWstring());
    std::vector<const wchar_t*> argv;
    for (const std::wstring& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    if (!restart->ActivateRestartProcess(static_cast<int>(arguments.size()), argv.data())) {
        KX_LOG_ERROR("The new instance could not be started: the program stays open.");
        return false;
    }
    return true;
}

// The running program keeps its culture: the preference goes back too, so
// the next start does not switch behind the user's back.
void LanguagesSettingItem::RestartFailed(const TString<wchar_t>& previousCulture)
{
    m_bRestartStarted = false;
    m_strChosenCulture.clear();
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    if (appearance) {
        if (UIKit::Appearance::CulturePtr culture = appearance->FindCultureByName(previousCulture)) {
            appearance->UseCulture(culture);
            appearance->SetCultureToUserPreferences(previousCulture);
        }
    }
    m_ErrorDelegate.SetBackTo(GetReturnScreenName());
    m_ErrorDelegate.SetReturnAnimation(4);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szErrorScreen, 3, &m_ErrorDelegate, nullptr);
}

void LanguagesSettingItem::ErrorDelegate::doFlush()
{
    SetReturnScreenName(m_strBackTo);
    UIKit::IDelegate::doFlush();
}

void LanguagesSettingItem::ErrorDelegate::doRollback()
{
    SetReturnScreenName(m_strBackTo);
    UIKit::IDelegate::doRollback();
}

void LanguagesSettingItem::doRollback()
{
    SetReturnAnimation(4);
    m_strChosenCulture.clear();
    UIKit::IDelegate::doRollback();
}

} // namespace UICommonCtrls
