#include "deviceplugins/NetworkReplies.h"

#include "device/DeviceTypes.h"

namespace Devices {

bool ReadPersistentFlightModeReply(const InfoSettings& model, const ReplyFields& reply, bool& flight)
{
    TString<char> text;
    if (!reply.Get("mode", text))
        return false;
    flight = ReplyNumber(text) == model.m_uPersistentFlightModeEnabled;
    return true;
}

uint32_t ReadNetworkModeReply(const InfoSettings& model, const ReplyFields& reply, uint32_t& mode)
{
    TString<char> text;
    if (!reply.Get("mode", text))
        return NetworkJobCommunicationFailure;
    mode = NetworkModeFromDeviceNumber(model, ReplyNumber(text), NetworkModeNone);
    return NetworkJobDone;
}

uint32_t PlanSetMode(const InfoSettings& model, uint32_t mode, bool hasPersistentCommand, SetModePlan& plan)
{
    plan = SetModePlan();
    uint32_t number = 0;
    if (!DeviceNumberOfMode(model.m_NetworkModes, mode, number))
        return NetworkJobNotDone;
    plan.modeNumber = TString<char>(number);
    if (hasPersistentCommand && mode == NetworkModeFlight) {
        plan.sendPersistent = true;
        plan.persistentOnly = true;
        plan.persistentNumber = TString<char>(model.m_uPersistentFlightModeEnabled);
    } else if (hasPersistentCommand && mode == NetworkModeFull) {
        plan.sendPersistent = true;
        plan.persistentNumber = TString<char>(model.m_uPersistentFlightModeDisabled);
    }
    return NetworkJobDone;
}

uint32_t ReadSelectionModeReply(const InfoSettings& model, const ReplyFields& reply, uint32_t& selection,
                                uint32_t& acquisition)
{
    TString<char> mode;
    if (!reply.Get("mode", mode))
        return NetworkJobCommunicationFailure;
    TString<char> order = mode;
    reply.Get("acqorder", order);
    ModeFromDeviceNumber(model.m_NetworkSelectionModes, ReplyNumber(mode), selection);
    ModeFromDeviceNumber(model.m_NetworkAcquisitionModes, ReplyNumber(order), acquisition);
    return NetworkJobDone;
}

const TString<char>& SelectionPlan::ModeText(bool commandHasAcquisitionOrder) const
{
    if (!commandHasAcquisitionOrder && selection == NetworkSelectionModeAutomatic &&
        acquisition != NetworkAcquisitionModeAutomatic)
        return acquisitionNumber;
    return selectionNumber;
}

uint32_t PlanSelectionMode(const InfoSettings& model, uint32_t selection, uint32_t acquisition, SelectionPlan& plan)
{
    plan = SelectionPlan();
    uint32_t selectionNumber = 0, acquisitionNumber = 0;
    // A mode the model has no number for is refused: sending automatic in
    // its place would be told as the chosen mode taken.
    if (!DeviceNumberOfMode(model.m_NetworkSelectionModes, selection, selectionNumber) ||
        !DeviceNumberOfMode(model.m_NetworkAcquisitionModes, acquisition, acquisitionNumber))
        return NetworkJobNotDone;
    plan.selection = selection;
    plan.acquisition = acquisition;
    plan.selectionNumber = TString<char>(selectionNumber);
    plan.acquisitionNumber = TString<char>(acquisitionNumber);
    return NetworkJobDone;
}

} // namespace Devices
