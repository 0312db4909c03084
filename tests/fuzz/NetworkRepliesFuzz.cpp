// Target network_replies: the network-mode and selection-mode readings and
// the plans made from them. Two readings of one input:
// - the modem's answers (cut at NUL bytes, FuzzModem.h) to the mode and
//   selection jobs of the generic modem and of the network-selection test
//   modem (each mode and selection set, then read back), through their
//   reply patterns;
// - its "name=value" lines as the named groups of a mode or selection
//   reply, read with both models' tables.
// Properties: a job's result is one of its codes; a mode or selection read
// is one the model's tables have (or the value it held, when the reply
// carried none); a plan sends the model's own numbers and nothing else.
#include "deviceplugins/NetworkOperations.h"
#include "deviceplugins/NetworkReplies.h"
#include "fuzz/FuzzModem.h"

#include <cstdint>
#include <string>

using namespace Devices;

namespace {

const wchar_t* const c_Models[] = {L"KX-100", L"KX-NETSEL"};

bool IsJobResult(uint32_t result)
{
    return result <= NetworkJobUnanswered;
}

template <class E>
bool IsModelNumber(const std::map<E, unsigned int>& table, const TString<char>& text)
{
    for (const auto& entry : table)
        if (TString<char>(entry.second) == text)
            return true;
    return false;
}

void RunJobs(const InfoSettings& info, const Parameters& model, const std::string& input)
{
    const ATCmdSettings& commands = model.GetATCmdSettings();
    kxfuzz::AnsweringModem modem(model, input);
    for (uint32_t mode : {NetworkModeFlight, NetworkModeFull}) {
        KX_FUZZ_CHECK(IsJobResult(RunSetMode(modem.protocol, commands, info, mode, 0)));
        uint32_t read = NetworkModeNone;
        KX_FUZZ_CHECK(IsJobResult(RunGetMode(modem.protocol, commands, info, read)));
        KX_FUZZ_CHECK(read <= NetworkModeDetach);
    }
    for (uint32_t selection : {NetworkSelectionMode3G, NetworkSelectionModeAutomatic}) {
        KX_FUZZ_CHECK(IsJobResult(
            RunSetSelectionMode(modem.protocol, commands, info, selection, NetworkAcquisitionMode2G)));
        uint32_t readSelection = NetworkSelectionModeAutomatic, readAcquisition = NetworkAcquisitionModeAutomatic;
        KX_FUZZ_CHECK(IsJobResult(RunGetSelectionMode(modem.protocol, commands, info, readSelection, readAcquisition)));
        KX_FUZZ_CHECK(readSelection == NetworkSelectionModeAutomatic || info.m_NetworkSelectionModes.count(
                                                                            static_cast<NetworkSelectionMode>(readSelection)));
        KX_FUZZ_CHECK(readAcquisition == NetworkAcquisitionModeAutomatic ||
                      info.m_NetworkAcquisitionModes.count(static_cast<NetworkAcquisitionMode>(readAcquisition)));
    }
}

void ReadFields(const InfoSettings& info, const ReplyFields& reply)
{
    bool flight = false;
    ReadPersistentFlightModeReply(info, reply, flight);
    uint32_t mode = NetworkModeFull;
    KX_FUZZ_CHECK(IsJobResult(ReadNetworkModeReply(info, reply, mode)));
    KX_FUZZ_CHECK(mode <= NetworkModeDetach);
    uint32_t selection = NetworkSelectionModeAutomatic, acquisition = NetworkAcquisitionModeAutomatic;
    KX_FUZZ_CHECK(IsJobResult(ReadSelectionModeReply(info, reply, selection, acquisition)));

    // What the modes just read would send.
    SetModePlan modePlan;
    if (PlanSetMode(info, mode, true, modePlan) == NetworkJobDone && !modePlan.persistentOnly)
        KX_FUZZ_CHECK(IsModelNumber(info.m_NetworkModes, modePlan.modeNumber));
    SelectionPlan selectionPlan;
    if (PlanSelectionMode(info, selection, acquisition, selectionPlan) == NetworkJobDone) {
        KX_FUZZ_CHECK(IsModelNumber(info.m_NetworkSelectionModes, selectionPlan.selectionNumber));
        selectionPlan.ModeText(true);
        selectionPlan.ModeText(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (const wchar_t* name : c_Models)
        kxfuzz::SampleModel(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ReplyFields reply = kxfuzz::FieldsOf(kxfuzz::Split(input, '\n'));
    for (const wchar_t* name : c_Models) {
        const Parameters& model = kxfuzz::SampleModel(name);
        RunJobs(model.GetInfoSettings(), model, input);
        ReadFields(model.GetInfoSettings(), reply);
    }
    return 0;
}
