// A model's AT command table (settings group 1). Every AT text, reply
// pattern and time-out the device talks with comes from here: callers ask
// GetCommand for a fresh ComCore::ATCommand by identifier, fill its named
// parameters and send it. Filled once while the model is read, then only
// read, from any thread, without a lock. Each device reads its own table:
// the refusals its polled queries told (ComCore::ATRefusals, locked on its
// own) are the device's, shared by every command the table builds.
#pragma once

#include "comcore/ATCommand.h"
#include "device/configuration/ISettings.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Devices {

class DeviceSettingsDataBag;

// Command identifiers; each is named after its database key (the key with
// "_CMD", "_REP", "_EXT" and "_ARE" appended gives its four settings).
enum class ATCmdId : int32_t
{
    AT = 0,
    CREG_Q = 1,
    CREG_S = 2,
    COPS_Q = 3,
    XCOPS_L = 4,
    XCOPS_S = 5,
    CPIN_Q = 6,
    CPIN_S = 7,
    CIMI = 8,
    CGMR = 9,
    CGDCONT_L = 10,
    CGDCONT_S = 11,
    CIND_Q = 12,
    CBC_Q = 13,
    CSQ = 14,
    ATE0Q0 = 15,
    CPBS_L = 16,
    CPBS_S = 17,
    CPBR_L = 18,
    CPBR_S = 19,
    CPBW_S = 20,
    DeletePhonebookEntry = 21,
    CSCS_S = 22,
    CSCS_Q = 23,
    CheckPhoneReady = 24,
    CPBS_Q = 25,
    CPBR_Q = 26,
    SetPUKStatus = 27,
    SetPhSimStatus = 28,
    SetPhNetStatus = 29,
    SetPhNetSubStatus = 30,
    SetPhSpStatus = 31,
    SetPhCorpStatus = 32,
    SetPhFSimStatus = 33,
    ChangePinCode = 34,
    CheckPinCodeRequest = 35,
    EnablePinCode = 36,
    GetRetryCount = 37,
    GetNetworkType = 38,
    GetOperatorsList = 39,
    SetOperatorManual = 40,
    SetAutomaticOperator = 41,
    SetOperatorFormat = 42,
    GetNetworkMode = 43,
    SetNetworkMode = 44,
    GetNetworkSelectionMode = 45,
    SetNetworkSelectionMode = 46,
    GetNetworkSelectionMenu = 47,
    ActivateUnsolDevInfo = 48,
    SetSmsMemory = 49,
    GetSinglePdu = 50,
    GetAllPdu = 51,
    WritePdu1 = 52,
    WritePdu2 = 53,
    SendPdu1 = 54,
    SendPdu2 = 55,
    SendStoredPdu = 56,
    DeletePdu = 57,
    EnableUnsolicitedSmsEvents = 58,
    DisableUnsolicitedSmsEvents = 59,
    SetPduMode = 60,
    SetNdisContext = 61,
    ActivateNdisConnection = 62,
    DeactivateNdisConnection = 63,
    RequestFacilityLockCapacities = 64,
    CheckFacilityLockRequest = 65,
    SetCNTRLStatus = 66,
    SetSimCardStatus = 67,
    SetBAOCStatus = 68,
    SetBOICStatus = 69,
    SetBOICHCStatus = 70,
    SetBAICStatus = 71,
    SetBICRoamStatus = 72,
    SetNTStatus = 73,
    SetNMStatus = 74,
    SetNSStatus = 75,
    SetNAStatus = 76,
    SetABStatus = 77,
    SetAGStatus = 78,
    SetACStatus = 79,
    SetFDStatus = 80,
    GetSmsMemories = 81,
    SetPersistentFlightMode = 82,
    GetPersistentFlightMode = 83,
    ActivatePDPCtx = 84,
    GetICCID = 85,
    GetMSISDN = 86,
    EnableUnsolicitedCellBroadcastEvents = 87,
    DisableUnsolicitedCellBroadcastEvents = 88,
    GetCellBroadcastMessagesTypes = 89,
    SetCellBroadcastMessagesTypes = 90,
    ProfileDownload = 91,
    ModeCommand = 92,
    MainMenuSelection = 93,
    GetProactiveCommandParameters = 94,
    CommandResponseData = 95,
    CommandResponse = 96,
    CloseSession = 97,
    DisplayText = 98,
    ProfileReset = 99,
    InputText = 100,
    CommandInputData = 101,
    USSD_Query = 102,
    USSD_Set = 103,
    USSD_SetShort = 104,
    GetFirmwareExtendedInformation = 105,
    GetFirmwareRevision = 106,
    GetBootStrapRevision = 107
};

// Patterns that callers match against reply texts themselves; each is
// named after its database key.
enum class ATCmdExtendedReply : int32_t
{
    ExtRepSimReady = 0,
    ExtRepSimPin = 1,
    ExtRepSimPuk = 2,
    ExtRepPhSimPin = 3,
    ExtRepPhFSimPin = 4,
    ExtRepPhFSimPuk = 5,
    ExtRepSimPin2 = 6,
    ExtRepSimPuk2 = 7,
    ExtRepPhNetPin = 8,
    ExtRepPhNetPuk = 9,
    ExtRepPhNetSubPin = 10,
    ExtRepPhNetSubPuk = 11,
    ExtRepPhSpPin = 12,
    ExtRepPhSpPuk = 13,
    ExtRepPhCorpPin = 14,
    ExtRepPhCorpPuk = 15,
    ExtRepSimBlocked = 16,
    ExtRepOperatorData = 17,
    GetProactiveCommandSetupMenu_REP = 18,
    GetProactiveCommandItemMenu_REP = 19
};

const unsigned int c_uATCmdCount = 108;
const unsigned int c_uATCmdExtendedReplyCount = 20;

// The database key of an identifier ("CPIN_Q", "ExtRepSimPin"); empty for a
// value outside the tables.
KX_EXPORT TString<char> GetATCmdKey(ATCmdId id);
KX_EXPORT TString<char> GetATCmdExtendedReplyKey(ATCmdExtendedReply id);

// One command template. The "_EXT" word packs fields 4 to 11:
//   bits 31-24 reply time-out count, 23-16 write time-out (x 100 ms),
//   15 expects a reply, 14 ends at the final result line, 13 keeps reading,
//   12 time-out unit (1: 1000 ms, 0: 100 ms), 11-4 retry delay (x 100 ms),
//   3-0 retry count (0: no retry on error).
struct KX_EXPORT ATCmdParameters
{
    ATCmdParameters();

    // Sets fields 4 to 11 from a packed word, and gives the word back.
    void Unpack(uint32_t word);
    uint32_t Pack() const;

    TString<char> m_strCommand;
    TString<char> m_strReply;
    std::vector<TString<char>> m_ErrorReplies;
    uint32_t m_uReplyTimeout : 8;
    uint32_t m_uWriteTimeout : 8;
    uint32_t m_bExpectReply : 1;
    uint32_t m_bWaitFinalReply : 1;
    uint32_t m_bKeepReading : 1;
    uint32_t m_bTimeoutInSeconds : 1;
    uint32_t m_uRetryDelay : 8;
    uint32_t m_uRetryCount : 4;
};

typedef Toolkit::smart_ptr<ATCmdParameters, Toolkit::smart_ptr_policy> ATCmdParametersPtr;
typedef Toolkit::smart_ptr<ComCore::ATCommand, Toolkit::smart_ptr_policy> ATCommandPtr;
typedef Toolkit::smart_ptr<Toolkit::RegExp, Toolkit::smart_ptr_policy> RegExpPtr;

class KX_EXPORT ATCmdSettings : public ISettings
{
public:
    // The word of a command without "_EXT": waits for a reply up to the
    // final result line, no time-outs of its own, no retry.
    static constexpr uint32_t c_uDefaultExtendedWord = 0xC000;

    ATCmdSettings() : m_pRefusals(new ComCore::ATRefusals()) {}
    virtual ~ATCmdSettings() {}

    // All 108 "_CMD" keys and all 20 extended-reply keys are required; the
    // first missing one (in loading order) throws DeviceConfigException.
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag);

    // A new command built from the template, sharing the device's told
    // refusals; null when the table has none or its command text is empty
    // (the model does not support it).
    ATCommandPtr GetCommand(ATCmdId id) const;
    // The stored pattern, shared; null when absent.
    RegExpPtr GetExtendedReplyPattern(ATCmdExtendedReply id) const;

    // Load one entry each; an identifier already present keeps its entry.
    void InsertATCommand(const DeviceSettingsDataBag& bag, const TString<char>& key, ATCmdId id);
    void InsertExtendedReply(const DeviceSettingsDataBag& bag, const TString<char>& key, ATCmdExtendedReply id);

    // The template of an identifier, null when absent (for inspection).
    ATCmdParametersPtr GetParameters(ATCmdId id) const;

    ATCmdSettings(const ATCmdSettings&) = delete;
    ATCmdSettings& operator=(const ATCmdSettings&) = delete;

private:
    std::map<ATCmdId, ATCmdParametersPtr> m_Commands;
    std::map<ATCmdExtendedReply, RegExpPtr> m_ExtendedReplies;
    Toolkit::smart_ptr<ComCore::ATRefusals> m_pRefusals;
};

} // namespace Devices
