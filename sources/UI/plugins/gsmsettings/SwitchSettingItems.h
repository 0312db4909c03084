// The GSM settings' three check rows, each switching one flag of the
// user's connection settings at once (no apply step): automatic
// connection ("GSM::AutoConnect", listed only while a plug-in named
// "VUV Ireduzi" is loaded and the "Connection" preference
// "AutoConnect_Allowed" is true), connections while roaming
// ("GSM::AllowRoaming", read by the connect plug-in before a mobile
// connection) and warn when roaming ("GSM::WarnWhenRoaming"). A row shows
// the flag read at the last Initialize; a click writes the opposite and
// has the row refreshed, which reads it back. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UIGsmSettings {

class SwitchSettingItem : public UIKit::SettingItem
{
public:
    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // True: no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    bool IsEnabled() const { return m_bEnabled; }

protected:
    explicit SwitchSettingItem(const char* labelKey);
    // The flag in the store; false when the store cannot be read.
    virtual bool Read() const = 0;
    virtual void Write(bool value) const = 0;

private:
    bool m_bEnabled;
};

class AutoConnectionSettingItem : public SwitchSettingItem
{
public:
    AutoConnectionSettingItem();
    bool IsVisible() override;

    // The plug-in name and the preference that let the row be listed.
    static const wchar_t* const c_szGatePluginName;
    static const char* const c_szAllowedKey;

protected:
    bool Read() const override;
    void Write(bool value) const override;
};

class EnableRoamingSettingItem : public SwitchSettingItem
{
public:
    EnableRoamingSettingItem();

protected:
    bool Read() const override;
    void Write(bool value) const override;
};

class WarnWhenRoamingSettingItem : public SwitchSettingItem
{
public:
    WarnWhenRoamingSettingItem();

protected:
    bool Read() const override;
    void Write(bool value) const override;
};

} // namespace UIGsmSettings
