// UISMS::AddNewSMSController: one composition, the compose screen's
// delegate: the text, the recipients still to serve, the batch of the last
// send. It brings the compose screen up, makes one outgoing message per
// recipient and hands the batch to its owner's send queue, then follows
// only that batch: a message of it reported sent strikes its recipient
// off; when that export returns the composition ends (all sent) or the
// error screen shows, the failed recipients kept for the retry (told that
// a message may have gone when the modem never answered its send). Reports of
// any other operation, and reports without a message, are passed over.
//
// Threads: the screen, the picker, doFlush and doRollback on the GUI
// thread; the progress operations on the thread the owner's export reports
// on. m_lock guards the recipients, the text, the batch and the sending
// flag; no call leaves the object with it held.
// Ownership: the conversation list controller holds it (released on the
// GUI thread); the compose screen and the picker keep plain pointers; it
// owns its error delegate.
#pragma once

#include "UI/plugins/uisms/SMSErrorDelegate.h"
#include "UI/toolkit/lists/Delegate.h"
#include "sms/Sms.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <utility>
#include <vector>

namespace UISMS {

class SMSThreadAdapterController;

class AddNewSMSController : public UIKit::IDelegate
{
public:
    typedef std::pair<TString<wchar_t>, TString<wchar_t>> Recipient;
    typedef std::vector<Messages::SmsPtr> Messages_t;

    // `owner` may be null: nothing is then sent.
    explicit AddNewSMSController(SMSThreadAdapterController* owner);
    ~AddNewSMSController() override;

    void SetMessage(const TString<wchar_t>& text);
    TString<wchar_t> GetMessage();
    // Adds unless the trimmed number is already listed.
    void AddRecipient(const TString<wchar_t>& label, const TString<wchar_t>& number);
    void RemoveRecipient(const TString<wchar_t>& number);
    std::vector<Recipient> GetRecipients();
    void ClearRecipients();
    SMSThreadAdapterController* GetOwner() const { return m_pAdapterController; }

    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    void doFlush() override;
    void doRollback() override;

    // Progress of the owner's operations; only this composition's batch
    // counts.
    void AddProgressionBegin() {}
    void AddProgression(unsigned int error, const Messages::SmsPtr& sms);
    // The export of `items` returned.
    void AddProgressionEnd(const Messages_t& items);

    bool IsSending();
    // The error screen's delegate of the last failed send (tests).
    const SMSErrorDelegatePtr& GetErrorDelegate() const { return m_pErrorDelegate; }

    // The compose screen's draft key.
    static constexpr const char* c_szDraftKey = "newsms";
    static const TString<wchar_t> m_cTrimChars;

private:
    static TString<wchar_t> Trimmed(const TString<wchar_t>& text);
    void RemoveRecipientLocked(const TString<wchar_t>& number);

    Toolkit::Mutex m_lock;
    SMSErrorDelegatePtr m_pErrorDelegate;
    bool m_bSending;
    std::vector<Recipient> m_vRecipients;
    TString<wchar_t> m_strMessage;
    SMSThreadAdapterController* const m_pAdapterController;
    // The messages of the send under way with their recipients; empty
    // outside a send.
    std::vector<std::pair<Messages::SmsPtr, TString<wchar_t>>> m_vBatch;
    bool m_bBatchOpen;
    // A message of the batch went to the modem and got no answer: it may
    // have gone, and the error screen says so before the form comes back.
    bool m_bUnconfirmed;
};

typedef Toolkit::smart_ptr<AddNewSMSController, Toolkit::smart_ptr_policy> AddNewSMSControllerPtr;

} // namespace UISMS
