// UISMS::EditSMSThreadController: the code behind an open conversation:
// delegate of the conversation screen and data source of its message list
// (one row per occupied slot, the slot index being the row index), read
// marks as bubbles are shown in the SMS screens, the one-message delete
// question, the reply, and the row events of the adapter's changes that
// the conversation list controller hands on.
//
// Threads: the data source, the delegate and SendResponse on the GUI
// thread; the notifications on the thread the adapter reports on, with the
// owner's conversation lock held. Every read of the conversation takes
// that lock; read marks are written once it is released (they wait for
// the device).
// Ownership: the conversation list controller holds it and lets it go on
// the GUI thread once no screen has it; it shares the conversation with
// that controller and owns its delete question.
#pragma once

#include "UI/plugins/uisms/DeleteSMSController.h"
#include "UI/plugins/uisms/SMSThread.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "sms/SmsAck.h"

namespace UISMS {

class SMSThreadAdapterController;

class EditSMSThreadController : public UIKit::ListCtrlDelegate, public UIKit::ListCtrlDataSource
{
public:
    EditSMSThreadController(SMSThreadPtr thread, SMSThreadAdapterController* adapterController);
    ~EditSMSThreadController() override;

    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // Back to the conversation list; the owner lets this object go.
    void doRollback() override;
    bool shouldRefresh() override { return true; }
    // Newest first.
    bool shouldSortAtIndex(unsigned int& index, bool& ascending) override;

    unsigned int getRowCount() override;
    bool isValidAt(unsigned int row) const override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override;
    void doSelectedIndex(unsigned int) override {}
    void doAddItem() override {}
    void doEditItemFromRowIndex(unsigned int) override {}
    void doDeleteItemFromRowIndex(unsigned int row) override;

    // Queues a reply to the conversation's number; the row comes when the
    // adapter reports it created, its outcome through the owner
    // (SendReply). False: nothing queued (no owner).
    bool SendResponse(const TString<wchar_t>& text);

    // Owner's conversation lock held.
    void OnDataCreated(Messages::SmsPtr sms);
    void OnDataRemoved(Messages::SmsPtr sms);
    void OnDataUpdated(Messages::SmsPtr before, Messages::SmsPtr after);
    void OnSmsReceived(Messages::SmsPtr) {}
    void OnSmsAckReceived(Messages::SmsAckPtr ack);

    const SMSThreadPtr& GetThread() const { return m_pThread; }
    SMSThreadAdapterController* GetAdapterController() const { return m_pAdapterController; }
    const DeleteSMSControllerPtr& GetDeleteController() const { return m_pDeleteController; }

private:
    void PostRow(wxEventType type, unsigned int index);
    bool Belongs(const Messages::SmsPtr& sms) const;
    // The owner's conversation lock; a lock of its own without owner.
    Toolkit::Mutex& ConversationLock() const;

    SMSThreadPtr m_pThread;
    DeleteSMSControllerPtr m_pDeleteController;
    SMSThreadAdapterController* const m_pAdapterController;
    mutable Toolkit::Mutex m_ownLock;
};

typedef Toolkit::smart_ptr<EditSMSThreadController, Toolkit::smart_ptr_policy> EditSMSThreadControllerPtr;

} // namespace UISMS
