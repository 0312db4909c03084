// Culture selection of UIKit::Appearance: the preferred order, the choice
// among the pack's cultures and the user's stored choice.
#include "UI/toolkit/appearance/Appearance.h"

#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <clocale>

namespace UIKit {

namespace {

bool EqualNoCase(const TString<wchar_t>& a, const TString<wchar_t>& b)
{
    return a.compareNoCase(b) == 0;
}

// UseDefaultCulture uses this to pick the script for a regional Chinese name. A name not listed
// here, such as "zh-TW" or a bare "zh", takes the traditional branch there.
bool IsSimplifiedChinese(const TString<wchar_t>& name)
{
    return EqualNoCase(name, L"zh-SG") || EqualNoCase(name, L"zh-CN") || EqualNoCase(name, L"zh-Hans") ||
           EqualNoCase(name, L"zh-CHS");
}

// The script names that stand for one another.
bool IsAliasPair(const TString<wchar_t>& preferred, const TString<wchar_t>& culture)
{
    // Each pair stands in both directions because the loop compares the preferred name only with
    // the first column.
    static const wchar_t* const pairs[][2] = {
        {L"zh-CHS", L"zh-Hans"}, {L"zh-Hans", L"zh-CHS"}, {L"zh-CHT", L"zh-Hant"}, {L"zh-Hant", L"zh-CHT"}};
    for (const auto& pair : pairs)
        if (EqualNoCase(preferred, pair[0]) && EqualNoCase(culture, pair[1]))
            return true;
    return false;
}

} // namespace

TString<wchar_t> Appearance::GetSystemLang() const
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    return LanguageFromLocale(current ? current : "");
}

// Cuts the encoding, then the last part when more than one underscore remains, then turns the
// first underscore into a hyphen: "zh_Hans_CN.UTF-8" becomes "zh_Hans_CN", then "zh_Hans", then
// "zh-Hans". A locale without an underscore, such as "C", passes through unchanged.
TString<wchar_t> Appearance::LanguageFromLocale(const TString<char>& locale)
{
    TString<char> s(locale);
    const size_t underscore = s.find('_');
    if (underscore != TString<char>::npos && underscore > 0) {
        const size_t dot = s.find('.');
        if (dot != TString<char>::npos && dot > 0)
            s = s.substr(0, dot);
        if (s.find('_') != s.rfind('_'))
            s = s.substr(0, s.rfind('_'));
        const size_t first = s.find('_');
        if (first != TString<char>::npos)
            s[first] = '-';
    }
    return Toolkit::UTF8::ToUNICODE(s);
}

// A name already in the list moves to the front instead of standing there twice. The comparison is
// exact, so names that differ in case are separate entries.
void Appearance::SetAsFirstPreferedLanguage(const TString<wchar_t>& name)
{
    std::vector<TString<wchar_t>>::iterator it =
        std::find(m_vecCulturesPreferedOrder.begin(), m_vecCulturesPreferedOrder.end(), name);
    if (it != m_vecCulturesPreferedOrder.end() && !name.empty())
        m_vecCulturesPreferedOrder.erase(it);
    m_vecCulturesPreferedOrder.insert(m_vecCulturesPreferedOrder.begin(), name);
}

void Appearance::SetCulturesPreferedOrder(const std::vector<TString<wchar_t>>& names)
{
    m_vecCulturesPreferedOrder = names;
}

// Each step puts its language before the earlier ones, so the order of the steps is the priority:
// with "fr" already in the list, system "en-US" and user choice "de", the result is "de, en-US,
// fr". LoadCulturesList and UseDefaultCulture both read this order.
void Appearance::BuildPreferedOrder()
{
    const TString<wchar_t> system = GetSystemLang();
    KX_LOG_INFO("Operating System Language: " << system);
    SetAsFirstPreferedLanguage(system);

    TString<wchar_t> user;
    GetCultureFromUserPreferences(user);
    if (!user.empty()) {
        KX_LOG_INFO("Culture/Language from user preferences: " << user);
        SetAsFirstPreferedLanguage(user);
    }
    // A command line culture replaces the whole list, so neither the user's choice nor the system
    // language remains as a second choice.
    if (!CmdLine_OptionCulture.empty()) {
        m_vecCulturesPreferedOrder.clear();
        KX_LOG_INFO("Culture/Language from command line parameters: " << CmdLine_OptionCulture);
        m_vecCulturesPreferedOrder.push_back(CmdLine_OptionCulture);
    }
    TString<wchar_t> order;
    for (size_t i = 0; i < m_vecCulturesPreferedOrder.size(); ++i) {
        if (!order.empty())
            order += L", ";
        order += m_vecCulturesPreferedOrder[i];
    }
    KX_LOG_INFO(L"\nLanguages in the Preference Order: " << order << L"\n");
}

void Appearance::GetCultureFromUserPreferences(TString<wchar_t>& name)
{
    name.clear();
    Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(m_strPreferencesName);
    if (prefs.IsNull())
        return;
    if (!prefs->Get(m_strPreferencesKey, name))
        name.clear();
}

void Appearance::SetCultureToUserPreferences(const TString<wchar_t>& name)
{
    Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(m_strPreferencesName);
    if (!prefs.IsNull())
        prefs->Set(m_strPreferencesKey, name);
}

// For one preference the scan goes through the whole culture list before it settles for a
// candidate. With "en-US" preferred and "en", "en-GB", "en-US" on offer, "en" becomes the
// candidate but the exact "en-US" still wins; without "en-US" the result is "en", not "en-GB". A
// candidate for an earlier preference beats an exact match for a later one.
void Appearance::UseDefaultCulture()
{
    bool chosen = false;
    for (size_t p = 0; p < m_vecCulturesPreferedOrder.size() && !chosen; ++p) {
        const TString<wchar_t>& preferred = m_vecCulturesPreferedOrder[p];
        TString<wchar_t> candidate;
        const TString<wchar_t> two(preferred.substr(0, 2));
        for (size_t k = 0; k < m_vecCultures.size(); ++k) {
            const TString<wchar_t>& name = m_vecCultures[k]->m_Name;
            if (EqualNoCase(name, preferred) || IsAliasPair(preferred, name)) {
                // The name comes from m_vecCultures itself, so this exact search finds an entry
                // and the pointer is not null when it is logged below.
                m_spCurrentCulture = FindCultureByName(name);
                chosen = true;
                break;
            }
            // Chinese falls back by script, not to the two-letter name: "zh-CN" accepts "zh-Hans"
            // or "zh-CHS", "zh-TW" accepts "zh-Hant" or "zh-CHT". When a pack has both names of a
            // script, the later one in the list is kept.
            if (!EqualNoCase(two, L"zh")) {
                if (EqualNoCase(name, two))
                    candidate = name;
            } else if (IsSimplifiedChinese(preferred)) {
                if (EqualNoCase(name, L"zh-Hans") || EqualNoCase(name, L"zh-CHS"))
                    candidate = name;
            } else if (EqualNoCase(name, L"zh-Hant") || EqualNoCase(name, L"zh-CHT")) {
                candidate = name;
            }
        }
        if (!chosen && !candidate.empty()) {
            m_spCurrentCulture = FindCultureByName(candidate);
            chosen = true;
        }
    }
    if (!chosen) {
        KX_LOG_ERROR("Unable to load a Culture/Language!");
        // A pack with cultures must not run with no strings at all.
        if (m_vecCultures.empty())
            return;
        m_spCurrentCulture = m_vecCultures.front();
        KX_LOG_WARNING("Falling back to the pack's first culture '" << m_spCurrentCulture->m_Name << "' .");
    }
    KX_LOG_INFO("Default Culture Selected is '" << m_spCurrentCulture->m_Name << "' .");
    LoadStringsDefinitions();
}

// A culture is known by its object, not by its name. LoadCulturesList builds new objects, so a
// pointer kept from before a reload leads to the default choice, as a null one does.
void Appearance::UseCulture(const CulturePtr& culture)
{
    bool known = false;
    for (size_t i = 0; i < m_vecCultures.size() && !culture.IsNull(); ++i)
        if (m_vecCultures[i].get() == culture.get())
            known = true;
    if (!known) {
        UseDefaultCulture();
        return;
    }
    m_spCurrentCulture = culture;
    KX_LOG_INFO("From now, use Culture: '" << culture->m_Name << "'.");
    LoadStringsDefinitions();
}

Appearance::CulturePtr Appearance::FindCultureByName(const TString<wchar_t>& name) const
{
    for (size_t i = 0; i < m_vecCultures.size(); ++i)
        if (m_vecCultures[i]->m_Name == name)
            return m_vecCultures[i];
    return CulturePtr();
}

void Appearance::GetCultures(std::vector<CulturePtr>& list) const
{
    list = m_vecCultures;
}

Appearance::CulturePtr Appearance::GetCurrentCulture() const
{
    return m_spCurrentCulture;
}

void Appearance::GetCurrentCultureName(TString<wchar_t>& name) const
{
    name.clear();
    if (!m_spCurrentCulture.IsNull())
        name = m_spCurrentCulture->m_Name;
}

} // namespace UIKit
