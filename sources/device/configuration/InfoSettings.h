// A model's device plug-ins, information polling, signal scale, mode
// numbers and network-type texts (group 11, the same rows as the device
// settings). The numeric keys are required.
#pragma once

#include "device/DeviceTypes.h"
#include "device/configuration/ISettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

#include <map>

namespace Devices {

// Turns a raw signal reading into percent. The levels are inclusive upper
// bounds separated by ";" (empty pieces dropped), used in the given order.
class KX_EXPORT CustomSignalStrength
{
public:
    CustomSignalStrength(const TString<char>& levels, unsigned int error);

    // 0 for the error value; with n levels (n >= 2) the step 100 / (n - 1)
    // times the index of the first level not below `raw`; 100 above every
    // level; 0 for every reading with fewer than two levels.
    unsigned int GetSignalStrength(unsigned int raw) const;
    bool IsSignalError(unsigned int raw) const { return raw == m_uSignalError; }

    unsigned int m_uSignalError;
    TString<char> m_strSignalLevels;
};

typedef Toolkit::smart_ptr<CustomSignalStrength, Toolkit::smart_ptr_policy> CustomSignalStrengthPtr;

class KX_EXPORT InfoSettings : public ISettings
{
public:
    InfoSettings();
    virtual ~InfoSettings() {}
    // Throws DeviceConfigException for a missing PersistentFlightMode*,
    // NetworkMode*, NetworkSelectionMode*, NetworkAcquisitionMode*, Refresh
    // or SignalError key.
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    // Adds the ";"-separated texts of `key` with `type`; a text already
    // mapped keeps its first type.
    void AddNetworkTypeMapping(const DeviceSettingsDataBag& bag, const TString<char>& key, NetworkType type);
    // The type mapped to exactly `text` (bytes, case counts); 0 when none.
    NetworkType GetNetworkTypeFromMapping(const TString<char>& text) const;

    TString<wchar_t> m_strInfoPlugin;
    TString<wchar_t> m_strInfoEntry;
    // Polling period (ms); ten times `Refresh` when a refresh token is set.
    unsigned int m_uRefresh;
    TString<char> m_strRefreshToken;
    Toolkit::smart_ptr<Toolkit::RegExp, Toolkit::smart_ptr_policy> m_pRefreshRegex;
    CustomSignalStrengthPtr m_pSignalStrength;
    TString<wchar_t> m_strNetworkPlugin;
    TString<wchar_t> m_strNetworkEntry;
    TString<wchar_t> m_strSimPlugin;
    TString<wchar_t> m_strSimEntry;
    // The modem's own numbers for each mode.
    std::map<NetworkMode, unsigned int> m_NetworkModes;
    std::map<NetworkSelectionMode, unsigned int> m_NetworkSelectionModes;
    std::map<NetworkAcquisitionMode, unsigned int> m_NetworkAcquisitionModes;
    std::map<TString<char>, NetworkType> m_NetworkTypeMapping;
    unsigned int m_uPersistentFlightModeEnabled;
    unsigned int m_uPersistentFlightModeDisabled;
    bool m_bHasNetworkModeSupport;
    bool m_bHasNetworkSelectionSupport;

    InfoSettings(const InfoSettings&) = delete;
    InfoSettings& operator=(const InfoSettings&) = delete;
};

} // namespace Devices
