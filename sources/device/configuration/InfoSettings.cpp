#include "device/configuration/InfoSettings.h"

#include "device/configuration/DeviceSettingsDataBag.h"

#include <climits>
#include <cwctype>
#include <vector>

namespace Devices {

namespace {

// The pieces of a ";"-separated list, empty ones dropped, none trimmed.
std::vector<TString<char>> SplitList(const TString<char>& text)
{
    std::vector<TString<char>> pieces;
    text.GetTokens(";", pieces, true);
    return pieces;
}

// The unsigned decimal number at the start of `text` after white space; 0
// when there is none. Too many digits saturate instead of wrapping.
unsigned int ReadLevel(const TString<char>& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    unsigned long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned int>(text[i] - '0');
        if (value > UINT_MAX)
            return UINT_MAX;
    }
    return static_cast<unsigned int>(value);
}

template <class E>
void AddMode(const DeviceSettingsDataBag& bag, const char* key, E mode, std::map<E, unsigned int>& table)
{
    const unsigned int value = bag.GetUint32(key);
    table.insert(std::make_pair(mode, value));
}

} // namespace

CustomSignalStrength::CustomSignalStrength(const TString<char>& levels, unsigned int error)
    : m_uSignalError(error), m_strSignalLevels(levels)
{
}

unsigned int CustomSignalStrength::GetSignalStrength(unsigned int raw) const
{
    if (raw == m_uSignalError)
        return 0;
    const std::vector<TString<char>> levels = SplitList(m_strSignalLevels);
    if (levels.size() < 2)
        return 0;
    const unsigned int step = 100 / static_cast<unsigned int>(levels.size() - 1);
    for (size_t i = 0; i < levels.size(); ++i)
        if (raw <= ReadLevel(levels[i]))
            return step * static_cast<unsigned int>(i);
    return 100;
}

InfoSettings::InfoSettings()
    : m_uRefresh(0), m_uPersistentFlightModeEnabled(0), m_uPersistentFlightModeDisabled(0),
      m_bHasNetworkModeSupport(false), m_bHasNetworkSelectionSupport(false)
{
}

void InfoSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    bag.TrySetUString("InfoPlugin", m_strInfoPlugin);
    bag.TrySetUString("InfoEntry", m_strInfoEntry);
    bag.TrySetUString("NetworkPlugin", m_strNetworkPlugin);
    bag.TrySetUString("NetworkEntry", m_strNetworkEntry);
    bag.TrySetUString("SimPlugin", m_strSimPlugin);
    bag.TrySetUString("SimEntry", m_strSimEntry);
    bag.TrySetBool("HasNetworkModeSupport", m_bHasNetworkModeSupport);
    bag.TrySetBool("HasNetworkSelectionSupport", m_bHasNetworkSelectionSupport);
    m_uPersistentFlightModeEnabled = bag.GetUint32("PersistentFlightModeEnabled");
    m_uPersistentFlightModeDisabled = bag.GetUint32("PersistentFlightModeDisabled");
    AddMode(bag, "NetworkModeFull", NetworkModeFull, m_NetworkModes);
    AddMode(bag, "NetworkModeLimited", NetworkModeLimited, m_NetworkModes);
    AddMode(bag, "NetworkModeFlight", NetworkModeFlight, m_NetworkModes);
    AddMode(bag, "NetworkModeDetach", NetworkModeDetach, m_NetworkModes);
    AddMode(bag, "NetworkSelectionModeAutomatic", NetworkSelectionModeAutomatic, m_NetworkSelectionModes);
    AddMode(bag, "NetworkSelectionMode3G", NetworkSelectionMode3G, m_NetworkSelectionModes);
    AddMode(bag, "NetworkSelectionMode2G", NetworkSelectionMode2G, m_NetworkSelectionModes);
    AddMode(bag, "NetworkAcquisitionModeAutomatic", NetworkAcquisitionModeAutomatic, m_NetworkAcquisitionModes);
    AddMode(bag, "NetworkAcquisitionMode2G", NetworkAcquisitionMode2G, m_NetworkAcquisitionModes);
    AddNetworkTypeMapping(bag, "NetworkTypeNoService", NetworkTypeNoService);
    AddNetworkTypeMapping(bag, "NetworkTypeGsm", NetworkTypeGsm);
    AddNetworkTypeMapping(bag, "NetworkTypeGprs", NetworkTypeGprs);
    AddNetworkTypeMapping(bag, "NetworkTypeEdge", NetworkTypeEdge);
    AddNetworkTypeMapping(bag, "NetworkType3G", NetworkType3G);
    AddNetworkTypeMapping(bag, "NetworkTypeHSDPA", NetworkTypeHsdpa);
    AddNetworkTypeMapping(bag, "NetworkTypeHSUPA", NetworkTypeHsupa);
    AddNetworkTypeMapping(bag, "NetworkTypeLTE", NetworkTypeLte);

    // The pattern has its own text: read into the token, a model with a
    // pattern but no token would register its refresh handler under the
    // pattern and poll ten times slower.
    TString<char> refreshPattern;
    bag.TrySetString("RefreshRegex", refreshPattern);
    m_pRefreshRegex = Toolkit::smart_ptr<Toolkit::RegExp, Toolkit::smart_ptr_policy>(
        new Toolkit::RegExp(refreshPattern, Toolkit::RegExpOptions::None));
    bag.TrySetString("RefreshToken", m_strRefreshToken);
    const unsigned int refresh = bag.GetUint32("Refresh");
    if (m_strRefreshToken.empty())
        m_uRefresh = refresh;
    else
        m_uRefresh = refresh > UINT_MAX / 10 ? UINT_MAX : refresh * 10;

    TString<char> levels;
    bag.TrySetString("SignalLevels", levels);
    const unsigned int error = bag.GetUint32("SignalError");
    m_pSignalStrength = CustomSignalStrengthPtr(new CustomSignalStrength(levels, error));
}

void InfoSettings::AddNetworkTypeMapping(const DeviceSettingsDataBag& bag, const TString<char>& key, NetworkType type)
{
    TString<char> text;
    bag.TrySetString(key, text);
    for (const TString<char>& piece : SplitList(text))
        m_NetworkTypeMapping.insert(std::make_pair(piece, type));
}

NetworkType InfoSettings::GetNetworkTypeFromMapping(const TString<char>& text) const
{
    std::map<TString<char>, NetworkType>::const_iterator it = m_NetworkTypeMapping.find(text);
    return it == m_NetworkTypeMapping.end() ? NetworkTypeUnknown : it->second;
}

} // namespace Devices
