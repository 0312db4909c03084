// Reply groups as a model's reply pattern gives them from a real-shaped
// reply line: the tests feed the readers through the same regular
// expressions and group reading as the jobs do.
#pragma once

#include "device/configuration/InfoSettings.h"
#include "deviceplugins/ReplyFields.h"
#include "toolkit/data/regExp/RegExp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kxtest {

inline Toolkit::smart_ptr<Toolkit::RegExp> Pattern(const std::string& pattern)
{
    return Toolkit::smart_ptr<Toolkit::RegExp>(new Toolkit::RegExp(TString<char>(pattern)));
}

// The groups of `line` matched by `pattern`; a line that does not match
// gives no groups at all, as a reply the pattern does not take.
inline Devices::ReplyFields Fields(const std::string& pattern, const std::string& line)
{
    Devices::ReplyFields fields;
    Devices::ReplyFields::FromText(Pattern(pattern), TString<char>(line), fields);
    return fields;
}

// A model's information settings as the device parameters give one: the
// +CSQ scale with 99 for no reading, the usual technology texts, +CFUN
// numbers with a persistent radio switch (0 off, 1 on) and ^SYSCFG
// selection numbers.
inline std::unique_ptr<Devices::InfoSettings> InfoModel(const char* signalLevels = "0;10;20;30",
                                                        unsigned int signalError = 99)
{
    using namespace Devices;
    std::unique_ptr<InfoSettings> m(new InfoSettings());
    m->m_pSignalStrength = CustomSignalStrengthPtr(new CustomSignalStrength(signalLevels, signalError));
    const struct
    {
        NetworkType type;
        const char* texts;
    } types[] = {
        {NetworkTypeNoService, "No Service;0"}, {NetworkTypeGsm, "GSM;1"},        {NetworkTypeGprs, "GPRS;2"},
        {NetworkTypeEdge, "EDGE;3"},            {NetworkType3G, "UMTS;WCDMA;4;5"}, {NetworkTypeHsdpa, "HSDPA;HSDPA+HSUPA;7"},
        {NetworkTypeHsupa, "HSUPA;6"},          {NetworkTypeLte, "LTE"},
    };
    for (const auto& t : types) {
        std::vector<TString<char>> texts;
        TString<char>(t.texts).GetTokens(";", texts, true);
        for (const TString<char>& text : texts)
            m->m_NetworkTypeMapping.insert(std::make_pair(text, t.type));
    }
    m->m_NetworkModes = {{NetworkModeFull, 1}, {NetworkModeLimited, 5}, {NetworkModeFlight, 4}, {NetworkModeDetach, 0}};
    m->m_NetworkSelectionModes = {
        {NetworkSelectionModeAutomatic, 2}, {NetworkSelectionMode3G, 14}, {NetworkSelectionMode2G, 13}};
    m->m_NetworkAcquisitionModes = {{NetworkAcquisitionModeAutomatic, 0}, {NetworkAcquisitionMode2G, 1}};
    m->m_uPersistentFlightModeEnabled = 0;
    m->m_uPersistentFlightModeDisabled = 1;
    return m;
}

} // namespace kxtest
