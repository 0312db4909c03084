#include "UI/plugins/uisms/AddNewSMSController.h"

#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/App.h"

#include <algorithm>

namespace UISMS {

namespace {

const UIKit::Animation c_ScreenAnimation = 3;
const UIKit::Animation c_ReturnAnimation = 4;
const wchar_t* const c_szComposeScreen = L"UISMS::SMSAddScreen";
// Message class 4: none.
const Encoding::MessageClass::Class c_NoClass = static_cast<Encoding::MessageClass::Class>(4);

} // namespace

const TString<wchar_t> AddNewSMSController::m_cTrimChars(L"\r\n");

AddNewSMSController::AddNewSMSController(SMSThreadAdapterController* owner)
    : m_bSending(false), m_pAdapterController(owner), m_bBatchOpen(false), m_bUnconfirmed(false)
{
}

AddNewSMSController::~AddNewSMSController() {}

TString<wchar_t> AddNewSMSController::Trimmed(const TString<wchar_t>& text)
{
    TString<wchar_t> copy(text);
    copy.Trim(m_cTrimChars);
    return copy;
}

void AddNewSMSController::SetMessage(const TString<wchar_t>& text)
{
    Toolkit::MutexLocker lock(m_lock);
    m_strMessage = Trimmed(text);
}

TString<wchar_t> AddNewSMSController::GetMessage()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_strMessage;
}

void AddNewSMSController::AddRecipient(const TString<wchar_t>& label, const TString<wchar_t>& number)
{
    const TString<wchar_t> trimmedNumber = Trimmed(number);
    Toolkit::MutexLocker lock(m_lock);
    for (const Recipient& recipient : m_vRecipients)
        if (recipient.second == trimmedNumber)
            return;
    m_vRecipients.push_back(Recipient(Trimmed(label), trimmedNumber));
}

void AddNewSMSController::RemoveRecipientLocked(const TString<wchar_t>& number)
{
    auto it = std::find_if(m_vRecipients.begin(), m_vRecipients.end(),
                           [&](const Recipient& recipient) { return recipient.second == number; });
    if (it != m_vRecipients.end())
        m_vRecipients.erase(it);
}

void AddNewSMSController::RemoveRecipient(const TString<wchar_t>& number)
{
    const TString<wchar_t> trimmed = Trimmed(number);
    Toolkit::MutexLocker lock(m_lock);
    RemoveRecipientLocked(trimmed);
}

std::vector<AddNewSMSController::Recipient> AddNewSMSController::GetRecipients()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_vRecipients;
}

void AddNewSMSController::ClearRecipients()
{
    Toolkit::MutexLocker lock(m_lock);
    m_vRecipients.clear();
}

bool AddNewSMSController::IsSending()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bSending;
}

void AddNewSMSController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        m_bSending = false;
        m_bBatchOpen = false;
        m_bUnconfirmed = false;
        m_vBatch.clear();
    }
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_ReturnAnimation);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szComposeScreen, c_ScreenAnimation, this, nullptr);
}

void AddNewSMSController::doFlush()
{
    Messages_t messages;
    {
        Toolkit::MutexLocker lock(m_lock);
        m_bSending = true;
        if (!m_pAdapterController)
            return;
        m_vBatch.clear();
        m_bUnconfirmed = false;
        for (const Recipient& recipient : m_vRecipients) {
            Messages::SmsPtr sms = Messages::Sms::Create(recipient.second, m_strMessage,
                                                         static_cast<Messages::SmsMemory>(0), true, c_NoClass);
            messages.push_back(sms);
            m_vBatch.push_back(std::make_pair(sms, recipient.second));
        }
        m_bBatchOpen = true;
    }
    m_pAdapterController->AddMessagesToSend(messages);
}

void AddNewSMSController::AddProgression(unsigned int error, const Messages::SmsPtr& sms)
{
    // A report without a message, or of a message of another operation,
    // tells nothing of this send.
    if (!sms)
        return;
    Toolkit::MutexLocker lock(m_lock);
    if (!m_bSending || !m_bBatchOpen)
        return;
    for (const auto& sent : m_vBatch) {
        if (sent.first.get() == sms.get()) {
            if (error == 0)
                RemoveRecipientLocked(sent.second);
            else if (error == Data::DataUnconfirmed)
                m_bUnconfirmed = true;
            return;
        }
    }
}

void AddNewSMSController::AddProgressionEnd(const Messages_t& items)
{
    bool allSent;
    bool unconfirmed;
    {
        Toolkit::MutexLocker lock(m_lock);
        if (!m_bSending || !m_bBatchOpen || items.size() != m_vBatch.size())
            return;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].get() != m_vBatch[i].first.get())
                return;
        m_bBatchOpen = false;
        m_vBatch.clear();
        allSent = m_vRecipients.empty();
        unconfirmed = m_bUnconfirmed;
        if (allSent)
            m_strMessage.clear();
    }
    if (!allSent) {
        // The error screen leads back to the compose screen, which then
        // shows exactly the recipients left; sending to them again is the
        // user's choice, once told that a message may have gone.
        m_pErrorDelegate =
            SMSErrorDelegatePtr(new SMSErrorDelegate(unconfirmed ? Data::DataUnconfirmed : Data::DataNotStored));
        m_pErrorDelegate->doMakeScreenAndDisplay(nullptr);
        return;
    }
    // Sent: the draft of the form has done its work.
    if (m_pAdapterController)
        m_pAdapterController->SetUICacheSMSLater(TString<char>(c_szDraftKey), TString<wchar_t>(), TString<wchar_t>());
    if (SMSThreadAdapterController::InSmsScreens())
        UIKit::IDelegate::doFlush();
    // The owner lets this object go on the GUI thread, later.
    if (m_pAdapterController)
        m_pAdapterController->ReleaseAddController(this);
}

void AddNewSMSController::doRollback()
{
    UIKit::IDelegate::doRollback();
    {
        Toolkit::MutexLocker lock(m_lock);
        m_strMessage.clear();
    }
    if (m_pAdapterController)
        m_pAdapterController->ReleaseAddController(this);
}

} // namespace UISMS
