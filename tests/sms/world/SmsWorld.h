// The modem the test SMS plug-in plays, shared between the tests and the
// plug-in (a library both link, so the plug-in loaded through the real
// loader sees what the test set): each memory's store of PDUs by index,
// its capacity, what was sent, what the modem refuses, and the network
// side (a message or a delivery report arriving, told to every adapter of
// the plug-in, which reads it from its device's channel thread). Two gates
// hold a job where a test wants it. Any thread; one lock.
#pragma once

#include "sms/SmsTypes.h"
#include "support/Gate.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kxsmstest {

struct StoredPdu
{
    std::string hex;
    Messages::PduStatus status;
};

// What arrived from the network: a message stored at `index` of `memory`,
// or (index 0, memory 0) a delivery report's PDU.
struct Arrival
{
    Messages::PduMemory memory;
    unsigned int index;
    std::string reportHex;
};

class SmsWorld
{
public:
    static SmsWorld& Get();

    // Everything back to a fresh modem: empty stores of 30 slots each, no
    // refusal, gates open.
    void Reset();

    void Store(Messages::PduMemory memory, unsigned int index, const std::string& hex, Messages::PduStatus status);
    // The first free index (from 1) of the memory; 0 when full.
    unsigned int StoreFree(Messages::PduMemory memory, const std::string& hex, Messages::PduStatus status);
    void Erase(Messages::PduMemory memory, unsigned int index);
    void EraseAll();
    void SetStatus(Messages::PduMemory memory, unsigned int index, Messages::PduStatus status);
    std::map<unsigned int, StoredPdu> Stored(Messages::PduMemory memory);
    void SetCapacity(Messages::PduMemory memory, unsigned int capacity);
    unsigned int Capacity(Messages::PduMemory memory);

    void RecordSent(const std::string& hex);
    std::vector<std::string> Sent();

    // The network side: stored in the memory's first free slot (its index
    // returned) and told to the listening adapters.
    unsigned int Deliver(Messages::PduMemory memory, const std::string& hex);
    void DeliverReport(const std::string& hex);

    // An adapter of the plug-in hears arrivals from Listen to Unlisten
    // (which returns once no call to it runs).
    int Listen(std::function<void(const Arrival&)> listener);
    void Unlisten(int id);

    std::atomic<bool> updateRefused{false};
    std::atomic<bool> monitoringRefused{false};
    std::atomic<bool> sendRefused{false};
    std::atomic<int> monitoringSwitches{0};
    std::atomic<int> importsRun{0};
    // Arrivals the plug-in's jobs have read and reported.
    std::atomic<int> arrivalsRead{0};
    std::atomic<int> adaptersAlive{0};
    // The import job waits here after reading the stores; the arrival job
    // before it reports.
    devtest::Gate importGate;
    devtest::Gate arrivalGate;

private:
    SmsWorld() = default;
    void Tell(const Arrival& arrival);

    std::recursive_mutex m_Mutex;
    std::map<Messages::PduMemory, std::map<unsigned int, StoredPdu>> m_Stores;
    std::map<Messages::PduMemory, unsigned int> m_Capacity;
    std::vector<std::string> m_Sent;
    std::map<int, std::function<void(const Arrival&)>> m_Listeners;
    int m_nNextListener = 1;
};

} // namespace kxsmstest
