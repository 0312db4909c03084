// UISMS::DeleteSMSController: asks on the common question screen whether
// to delete a set of messages; Yes marks them read and queues their
// deletion on the device's adapter controller, No changes nothing. Both
// go back where the user came from.
//
// GUI thread. Held by the controller that asks (one question at a time);
// the question screen keeps a plain pointer while it shows. The messages
// stay alive with it; the adapter controller is not owned.
#pragma once

#include "UI/plugins/uisms/MainStateController.h"
#include "UI/toolkit/lists/Delegate.h"
#include "sms/Sms.h"

#include <vector>

namespace UISMS {

class DeleteSMSController : public UIKit::IDelegate
{
public:
    DeleteSMSController(const TString<wchar_t>& title, const TString<wchar_t>& question,
                        const std::vector<Messages::SmsPtr>& messages, SmsController* adapterController);
    ~DeleteSMSController() override;

    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // Yes: the messages read, one deletion queued, back.
    void doFlush() override;

    const std::vector<Messages::SmsPtr>& GetMessages() const { return m_vMessages; }

private:
    std::vector<Messages::SmsPtr> m_vMessages;
    SmsController* const m_pAdapterController;
};

typedef Toolkit::smart_ptr<DeleteSMSController, Toolkit::smart_ptr_policy> DeleteSMSControllerPtr;

} // namespace UISMS
