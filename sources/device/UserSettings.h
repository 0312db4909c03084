// The user's two device choices that persist across runs: put the operator
// selection and the network type back to automatic when a modem is
// initialised. Stateless: every call opens the application preferences
// dictionary "Device" afresh. The singleton lives while the device library's
// module is initialised.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Devices {

class KX_EXPORT UserSettings
{
public:
    UserSettings() {}

    // False when the preferences cannot be opened (nothing stored).
    bool SetEntry(const TString<char>& key, bool value) const;
    // False also for a key that is absent or holds another type.
    bool GetEntry(const TString<char>& key) const;

    bool SetOperatorToAutoOnRestart(bool value) { return SetEntry(c_strSetOperatorToAutoOnRestart, value); }
    bool SetNetworkTypeToAutoOnRestart(bool value) { return SetEntry(c_strSetNetworkTypeToAutoOnRestart, value); }
    bool IsSetOperatorToAutoOnRestart() const { return GetEntry(c_strSetOperatorToAutoOnRestart); }
    bool IsSetNetworkTypeToAutoOnRestart() const { return GetEntry(c_strSetNetworkTypeToAutoOnRestart); }

    static Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy>* s_pInstance;
    static const TString<char> c_strConfigurationHive;
    static const TString<char> c_strSetOperatorToAutoOnRestart;
    static const TString<char> c_strSetNetworkTypeToAutoOnRestart;
};

typedef Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy> UserSettingsPtr;

// The singleton's copy, or null outside the module's life.


} // namespace Devices
