// The conversation list controller's draft cache: the texts typed and not
// sent, in the dictionary "SmsUIChache" of the device's own preferences
// file, per SIM card and per draft key. GUI thread, but the writes handed
// to the draft writer (a thread of the controller's, started at the first
// and ended with the controller, what waits written first); each write
// opens and drops its own handle on the file (the store creates it 0600).
// The same writer stores the read marks of messages shown in a
// conversation.
#include "UI/plugins/uisms/SMSThreadAdapterController.h"

#include "preferences/Dictionary.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <wx/app.h>

#include <chrono>

#include <string>

namespace UISMS {

namespace {

// The draft's sub-dictionary; null (logged) when the store refuses it.
Preferences::DictionaryPtr DraftDictionary(const Preferences::DictionaryPtr& root, const TString<char>& sim,
                                           const TString<char>& key, bool create, const char* function)
{
    Preferences::DictionaryPtr card = create ? root->Set(sim) : root->Get(sim);
    if (!card) {
        if (create)
            KX_LOG_AS(Toolkit::LogError, function, "The draft store refused the SIM card's dictionary");
        return Preferences::DictionaryPtr();
    }
    Preferences::DictionaryPtr draft = create ? card->Set(key) : card->Get(key);
    if (!draft && create)
        KX_LOG_AS(Toolkit::LogError, function, "The draft store refused the draft's dictionary");
    return draft;
}

} // namespace

Preferences::DictionaryPtr SMSThreadAdapterController::OpenDraft(const TString<char>& key, bool create,
                                                                 const char* function)
{
    m_strDeviceKey = CurrentDeviceKey();
    return OpenDraft(m_strDeviceKey, key, create, function);
}

Preferences::DictionaryPtr SMSThreadAdapterController::OpenDraft(const TString<char>& sim, const TString<char>& key,
                                                                 bool create, const char* function)
{
    // Reading creates the file and the dictionary too, as writing does.
    Preferences::DictionaryPtr root = Preferences::Dictionary::Open(m_strCachePath, c_strDictionaryName, true);
    if (!root) {
        // Neither the draft's key (a phone number) nor the SIM identity.
        KX_LOG_AS(Toolkit::LogError, function,
                  "Unable to access the draft store of device " << (m_pDevice ? m_pDevice->GetUid() : 0ULL));
        return Preferences::DictionaryPtr();
    }
    return DraftDictionary(root, sim, key, create, function);
}

TString<wchar_t> SMSThreadAdapterController::GetUICacheFileName()
{
    if (!m_pDevice)
        return TString<wchar_t>();
    std::string name = std::to_string(m_pDevice->GetUid());
    name += "-";
    name += static_cast<const std::string&>(CurrentDeviceKey());
    return TString<wchar_t>(std::wstring(name.begin(), name.end()));
}

void SMSThreadAdapterController::WriteDraft(const TString<char>& sim, const TString<char>& key,
                                            const TString<wchar_t>& number, const TString<wchar_t>& message)
{
    Preferences::DictionaryPtr draft = OpenDraft(sim, key, true, "SetUICacheSMS");
    if (!draft)
        return;
    draft->Set(m_strCacheKeyNumber, number);
    draft->Set(m_strCacheKeyMessage, message);
}

void SMSThreadAdapterController::SetUICacheSMS(TString<char>& key, TString<wchar_t>& number,
                                               TString<wchar_t>& message)
{
    std::lock_guard<std::mutex> writing(m_draftWriteMutex);
    {
        std::lock_guard<std::mutex> lock(m_draftMutex);
        m_pendingDrafts.erase(key);
    }
    m_strDeviceKey = CurrentDeviceKey();
    WriteDraft(m_strDeviceKey, key, number, message);
}

void SMSThreadAdapterController::SetUICacheSMSLater(const TString<char>& key, const TString<wchar_t>& number,
                                                    const TString<wchar_t>& message)
{
    const TString<char> sim = CurrentDeviceKey();
    std::lock_guard<std::mutex> lock(m_draftMutex);
    if (m_bDraftWriterStop)
        return;
    m_pendingDrafts[key] = PendingDraft{sim, number, message};
    if (!m_draftWriter.joinable())
        m_draftWriter = std::thread([this] { DraftWriterLoop(); });
    m_draftWake.notify_one();
}

void SMSThreadAdapterController::DraftWriterLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_draftMutex);
            m_draftWake.wait(lock, [this] {
                return m_bDraftWriterStop || !m_pendingDrafts.empty() || !m_pendingReads.empty();
            });
            if (m_pendingDrafts.empty() && m_pendingReads.empty())
                return;
            if (!m_pendingReads.empty()) {
                // The rows of one list come in one GUI turn: all of them
                // are marked together once it ends.
                lock.unlock();
                Toolkit::Guarded("the read marks of shown messages", [&] {
                    WaitForGuiTurn();
                    std::vector<Messages::SmsPtr> queued;
                    {
                        std::lock_guard<std::mutex> taking(m_draftMutex);
                        queued.swap(m_pendingReads);
                    }
                    WriteQueuedReadMarks(queued);
                });
                continue;
            }
        }
        // Taken under the write lock: a direct write meanwhile has dropped
        // what it replaces.
        std::lock_guard<std::mutex> writing(m_draftWriteMutex);
        std::string key;
        PendingDraft pending;
        {
            std::lock_guard<std::mutex> lock(m_draftMutex);
            if (m_pendingDrafts.empty())
                continue;
            key = m_pendingDrafts.begin()->first;
            pending = m_pendingDrafts.begin()->second;
            m_pendingDrafts.erase(m_pendingDrafts.begin());
        }
        Toolkit::Guarded("the write of an SMS draft",
                         [&] { WriteDraft(pending.sim, TString<char>(key), pending.number, pending.message); });
    }
}

void SMSThreadAdapterController::DoMakeSMSReadLater(Messages::SmsPtr sms)
{
    if (!sms)
        return;
    {
        Toolkit::MutexLocker lock(*sms);
        if (sms->m_eStatus != 0)
            return;
    }
    std::lock_guard<std::mutex> lock(m_draftMutex);
    if (m_bDraftWriterStop)
        return;
    m_pendingReads.push_back(sms);
    if (!m_draftWriter.joinable())
        m_draftWriter = std::thread([this] { DraftWriterLoop(); });
    m_draftWake.notify_one();
}

void SMSThreadAdapterController::WaitForGuiTurn()
{
    if (!wxTheApp)
        return;
    std::shared_ptr<GuiTurn> turn = std::make_shared<GuiTurn>();
    {
        std::lock_guard<std::mutex> lock(m_draftMutex);
        if (m_bDraftWriterStop)
            return;
        m_pGuiTurn = turn;
    }
    wxTheApp->CallAfter([turn]() { turn->Reach(); });
    {
        std::unique_lock<std::mutex> lock(turn->mutex);
        turn->wake.wait_for(lock, std::chrono::seconds(5), [&turn] { return turn->reached; });
    }
    std::lock_guard<std::mutex> lock(m_draftMutex);
    m_pGuiTurn.reset();
}

void SMSThreadAdapterController::StopDraftWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_draftMutex);
        m_bDraftWriterStop = true;
        // A writer waiting for the GUI thread, which may be this one, goes on.
        if (m_pGuiTurn)
            m_pGuiTurn->Reach();
    }
    m_draftWake.notify_all();
    // What still waits is written before the writer ends.
    if (m_draftWriter.joinable())
        m_draftWriter.join();
}

void SMSThreadAdapterController::GetUICacheSMS(TString<char>& key, TString<wchar_t>& number,
                                               TString<wchar_t>& message)
{
    // A draft the writer has taken is not waiting any more but not on disk
    // yet either: its write ends first, or the file gave the one before.
    std::lock_guard<std::mutex> writing(m_draftWriteMutex);
    {
        std::lock_guard<std::mutex> lock(m_draftMutex);
        auto pending = m_pendingDrafts.find(key);
        if (pending != m_pendingDrafts.end() && pending->second.sim == CurrentDeviceKey()) {
            number = pending->second.number;
            message = pending->second.message;
            return;
        }
    }
    Preferences::DictionaryPtr draft = OpenDraft(key, false, "GetUICacheSMS");
    if (!draft)
        return;
    draft->Get(m_strCacheKeyNumber, number);
    draft->Get(m_strCacheKeyMessage, message);
}

} // namespace UISMS
