// The three handlers a Vardo-STE flash registers with the device for the
// modem's firmware-update replies, each under the token the model's
// settings give it (UnsolicitedMountResponseToken, ...FreqResponseToken,
// ...FlashResponseToken); each logs and hands the reply to the plug-in's
// state machine. On the device's unsolicited-reply thread.
#pragma once

#include "device/ProtocolEventsManager.h"
#include "device/configuration/Parameters.h"

namespace FWVardoSTEUpgrader {

class FWVardoSTEPlugin;

class EventHelper : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    EventHelper(FWVardoSTEPlugin& plugin, const TString<char>& token, const char* name)
        : ProtocolUnsolicitedReplyEventHandler(token), m_Plugin(plugin), m_pName(name)
    {
    }
    void DoEvent(const ComCore::UnsolicitedReply& reply) override;

private:
    FWVardoSTEPlugin& m_Plugin;
    const char* m_pName;
};

class DiskEventHelper : public EventHelper
{
public:
    DiskEventHelper(FWVardoSTEPlugin& plugin, const Devices::Parameters& parameters)
        : EventHelper(plugin, parameters.GetDeviceSettings().m_strUnsolicitedMountResponseToken, "DiskEventHelper")
    {
    }
};

class FreqEventHelper : public EventHelper
{
public:
    FreqEventHelper(FWVardoSTEPlugin& plugin, const Devices::Parameters& parameters)
        : EventHelper(plugin, parameters.GetDeviceSettings().m_strUnsolicitedFreqResponseToken, "FreqEventHelper")
    {
    }
};

class FlashEventHelper : public EventHelper
{
public:
    FlashEventHelper(FWVardoSTEPlugin& plugin, const Devices::Parameters& parameters)
        : EventHelper(plugin, parameters.GetDeviceSettings().m_strUnsolicitedFlashResponseToken, "FlashEventHelper")
    {
    }
};

} // namespace FWVardoSTEUpgrader
