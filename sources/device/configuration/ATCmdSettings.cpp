#include "device/configuration/ATCmdSettings.h"

#include "device/configuration/DeviceSettingsDataBag.h"

namespace Devices {

namespace {

const char* const c_aszCommandKeys[c_uATCmdCount] = {
    "AT", "CREG_Q", "CREG_S", "COPS_Q", "XCOPS_L", "XCOPS_S", "CPIN_Q", "CPIN_S", "CIMI", "CGMR",
    "CGDCONT_L", "CGDCONT_S", "CIND_Q", "CBC_Q", "CSQ", "ATE0Q0", "CPBS_L", "CPBS_S", "CPBR_L", "CPBR_S",
    "CPBW_S", "DeletePhonebookEntry", "CSCS_S", "CSCS_Q", "CheckPhoneReady", "CPBS_Q", "CPBR_Q",
    "SetPUKStatus", "SetPhSimStatus", "SetPhNetStatus", "SetPhNetSubStatus", "SetPhSpStatus",
    "SetPhCorpStatus", "SetPhFSimStatus", "ChangePinCode", "CheckPinCodeRequest", "EnablePinCode",
    "GetRetryCount", "GetNetworkType", "GetOperatorsList", "SetOperatorManual", "SetAutomaticOperator",
    "SetOperatorFormat", "GetNetworkMode", "SetNetworkMode", "GetNetworkSelectionMode",
    "SetNetworkSelectionMode", "GetNetworkSelectionMenu", "ActivateUnsolDevInfo", "SetSmsMemory",
    "GetSinglePdu", "GetAllPdu", "WritePdu1", "WritePdu2", "SendPdu1", "SendPdu2", "SendStoredPdu",
    "DeletePdu", "EnableUnsolicitedSmsEvents", "DisableUnsolicitedSmsEvents", "SetPduMode",
    "SetNdisContext", "ActivateNdisConnection", "DeactivateNdisConnection",
    "RequestFacilityLockCapacities", "CheckFacilityLockRequest", "SetCNTRLStatus", "SetSimCardStatus",
    "SetBAOCStatus", "SetBOICStatus", "SetBOICHCStatus", "SetBAICStatus", "SetBICRoamStatus",
    "SetNTStatus", "SetNMStatus", "SetNSStatus", "SetNAStatus", "SetABStatus", "SetAGStatus",
    "SetACStatus", "SetFDStatus", "GetSmsMemories", "SetPersistentFlightMode", "GetPersistentFlightMode",
    "ActivatePDPCtx", "GetICCID", "GetMSISDN", "EnableUnsolicitedCellBroadcastEvents",
    "DisableUnsolicitedCellBroadcastEvents", "GetCellBroadcastMessagesTypes",
    "SetCellBroadcastMessagesTypes", "ProfileDownload", "ModeCommand", "MainMenuSelection",
    "GetProactiveCommandParameters", "CommandResponseData", "CommandResponse", "CloseSession",
    "DisplayText", "ProfileReset", "InputText", "CommandInputData", "USSD_Query", "USSD_Set",
    "USSD_SetShort", "GetFirmwareExtendedInformation", "GetFirmwareRevision", "GetBootStrapRevision"};

const char* const c_aszExtendedReplyKeys[c_uATCmdExtendedReplyCount] = {
    "ExtRepSimReady", "ExtRepSimPin", "ExtRepSimPuk", "ExtRepPhSimPin", "ExtRepPhFSimPin",
    "ExtRepPhFSimPuk", "ExtRepSimPin2", "ExtRepSimPuk2", "ExtRepPhNetPin", "ExtRepPhNetPuk",
    "ExtRepPhNetSubPin", "ExtRepPhNetSubPuk", "ExtRepPhSpPin", "ExtRepPhSpPuk", "ExtRepPhCorpPin",
    "ExtRepPhCorpPuk", "ExtRepSimBlocked", "ExtRepOperatorData", "GetProactiveCommandSetupMenu_REP",
    "GetProactiveCommandItemMenu_REP"};

// The loading order: the first missing key of a model is the first missing
// one in this order.
const int c_aiCommandLoadOrder[c_uATCmdCount] = {
    1,  2,  3,  4,  5,  6,  7,  10, 11, 8,  9,  12, 13, 14, 15, 16, 17, 18,  19,  20,  21,  22,
    23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 0,  39, 41, 40,  42,  43,  44,  45,
    46, 47, 38, 49, 50, 51, 52, 53, 56, 54, 55, 57, 58, 59, 60, 24, 61, 62,  63,  81,  48,  82,
    83, 84, 85, 86, 87, 88, 89, 90, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,  74,  75,  76,  77,
    78, 79, 80, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107};

const int c_aiExtendedReplyLoadOrder[c_uATCmdExtendedReplyCount] = {1,  2,  3,  4,  5,  6,  7, 8,  9, 10,
                                                                    11, 12, 13, 14, 15, 16, 17, 0, 18, 19};

} // namespace

TString<char> GetATCmdKey(ATCmdId id)
{
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(c_uATCmdCount))
        return TString<char>();
    return c_aszCommandKeys[i];
}

TString<char> GetATCmdExtendedReplyKey(ATCmdExtendedReply id)
{
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(c_uATCmdExtendedReplyCount))
        return TString<char>();
    return c_aszExtendedReplyKeys[i];
}

ATCmdParameters::ATCmdParameters()
    : m_uReplyTimeout(0), m_uWriteTimeout(0), m_bExpectReply(0), m_bWaitFinalReply(0), m_bKeepReading(0),
      m_bTimeoutInSeconds(0), m_uRetryDelay(0), m_uRetryCount(0)
{
}

void ATCmdParameters::Unpack(uint32_t word)
{
    m_uReplyTimeout = (word >> 24) & 0xFF;
    m_uWriteTimeout = (word >> 16) & 0xFF;
    m_bExpectReply = (word >> 15) & 1;
    m_bWaitFinalReply = (word >> 14) & 1;
    m_bKeepReading = (word >> 13) & 1;
    m_bTimeoutInSeconds = (word >> 12) & 1;
    m_uRetryDelay = (word >> 4) & 0xFF;
    m_uRetryCount = word & 0xF;
}

uint32_t ATCmdParameters::Pack() const
{
    return (static_cast<uint32_t>(m_uReplyTimeout) << 24) | (static_cast<uint32_t>(m_uWriteTimeout) << 16) |
           (static_cast<uint32_t>(m_bExpectReply) << 15) | (static_cast<uint32_t>(m_bWaitFinalReply) << 14) |
           (static_cast<uint32_t>(m_bKeepReading) << 13) | (static_cast<uint32_t>(m_bTimeoutInSeconds) << 12) |
           (static_cast<uint32_t>(m_uRetryDelay) << 4) | static_cast<uint32_t>(m_uRetryCount);
}

void ATCmdSettings::LoadFromDataBag(const DeviceSettingsDataBag& bag)
{
    for (int i : c_aiCommandLoadOrder)
        InsertATCommand(bag, c_aszCommandKeys[i], static_cast<ATCmdId>(i));
    for (int i : c_aiExtendedReplyLoadOrder)
        InsertExtendedReply(bag, c_aszExtendedReplyKeys[i], static_cast<ATCmdExtendedReply>(i));
}

void ATCmdSettings::InsertATCommand(const DeviceSettingsDataBag& bag, const TString<char>& key, ATCmdId id)
{
    ATCmdParametersPtr parameters(new ATCmdParameters);
    bag.SetString(key + "_CMD", parameters->m_strCommand);
    bag.TrySetString(key + "_REP", parameters->m_strReply);
    unsigned int word = c_uDefaultExtendedWord;
    bag.TrySetUint32(key + "_EXT", word);
    parameters->Unpack(word);
    TString<char> errors;
    if (parameters->m_uRetryCount != 0 && bag.TrySetString(key + "_ARE", errors))
        errors.GetTokens(",", parameters->m_ErrorReplies, true);
    m_Commands.insert(std::make_pair(id, parameters));
}

void ATCmdSettings::InsertExtendedReply(const DeviceSettingsDataBag& bag, const TString<char>& key,
                                        ATCmdExtendedReply id)
{
    TString<char> pattern;
    bag.SetString(key, pattern);
    m_ExtendedReplies.insert(std::make_pair(id, RegExpPtr(new Toolkit::RegExp(pattern, Toolkit::RegExpOptions::None))));
}

ATCmdParametersPtr ATCmdSettings::GetParameters(ATCmdId id) const
{
    std::map<ATCmdId, ATCmdParametersPtr>::const_iterator it = m_Commands.find(id);
    return it == m_Commands.end() ? ATCmdParametersPtr() : it->second;
}

ATCommandPtr ATCmdSettings::GetCommand(ATCmdId id) const
{
    std::map<ATCmdId, ATCmdParametersPtr>::const_iterator it = m_Commands.find(id);
    if (it == m_Commands.end() || it->second.IsNull() || it->second->m_strCommand.empty())
        return ATCommandPtr();
    const ATCmdParameters& p = *it->second;
    const unsigned int unit = p.m_bTimeoutInSeconds ? 1000 : 100;
    ATCommandPtr command(new ComCore::ATCommand(p.m_strCommand, p.m_strReply, p.m_uReplyTimeout * unit,
                                                p.m_uWriteTimeout * 100u, p.m_bWaitFinalReply != 0,
                                                p.m_bKeepReading != 0, p.m_bExpectReply != 0, false));
    if (p.m_uRetryCount != 0)
        command->SetRetryOnErrorParameters(p.m_uRetryCount, p.m_uRetryDelay * 100u, p.m_ErrorReplies);
    command->ShareRefusals(m_pRefusals);
    return command;
}

RegExpPtr ATCmdSettings::GetExtendedReplyPattern(ATCmdExtendedReply id) const
{
    std::map<ATCmdExtendedReply, RegExpPtr>::const_iterator it = m_ExtendedReplies.find(id);
    return it == m_ExtendedReplies.end() ? RegExpPtr() : it->second;
}

} // namespace Devices
