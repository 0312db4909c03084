/*
 * Holds the modem's message stores, the list of sent PDUs and the switches and counters that the
 * tests and the adapters share through one instance. A delivery puts the PDU into a free slot and
 * then tells the listeners, which read the slot back later through Stored. The methods lock one
 * recursive mutex, as several of them call each other while holding it.
 */
#include "SmsWorld.h"

namespace kxsmstest {

namespace {

const unsigned int c_uDefaultCapacity = 30;

} // namespace

SmsWorld& SmsWorld::Get()
{
    static SmsWorld world;
    return world;
}

// Listeners stay registered and adaptersAlive is not touched, because adapters that live across a
// reset still have to count down and unlisten.
void SmsWorld::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Stores.clear();
    m_Capacity.clear();
    m_Sent.clear();
    updateRefused = false;
    monitoringRefused = false;
    sendRefused = false;
    monitoringSwitches = 0;
    importsRun = 0;
    arrivalsRead = 0;
    importGate.Open();
    arrivalGate.Open();
}

// Writes the slot whatever it held and does not look at the capacity, so a test can set up any
// index it likes.
void SmsWorld::Store(Messages::PduMemory memory, unsigned int index, const std::string& hex,
                     Messages::PduStatus status)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Stores[memory][index] = StoredPdu{hex, status};
}

unsigned int SmsWorld::StoreFree(Messages::PduMemory memory, const std::string& hex, Messages::PduStatus status)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::map<unsigned int, StoredPdu>& store = m_Stores[memory];
    // Slots count from 1 and the lowest gap is used: with 1 and 3 taken the PDU goes to 2. That
    // leaves 0 free to mean a full store, which is also the answer for a capacity of 0.
    for (unsigned int index = 1; index <= Capacity(memory); ++index) {
        if (store.count(index) == 0) {
            store[index] = StoredPdu{hex, status};
            return index;
        }
    }
    return 0;
}

void SmsWorld::Erase(Messages::PduMemory memory, unsigned int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Stores[memory].erase(index);
}

void SmsWorld::EraseAll()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Stores.clear();
}

void SmsWorld::SetStatus(Messages::PduMemory memory, unsigned int index, Messages::PduStatus status)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::map<unsigned int, StoredPdu>& store = m_Stores[memory];
    // Checked first, since indexing an empty slot would create one with no PDU in it.
    if (store.count(index) != 0)
        store[index].status = status;
}

// Gives a copy, so callers can loop over it without the lock while the store changes.
std::map<unsigned int, StoredPdu> SmsWorld::Stored(Messages::PduMemory memory)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_Stores[memory];
}

void SmsWorld::SetCapacity(Messages::PduMemory memory, unsigned int capacity)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Capacity[memory] = capacity;
}

unsigned int SmsWorld::Capacity(Messages::PduMemory memory)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::map<Messages::PduMemory, unsigned int>::const_iterator it = m_Capacity.find(memory);
    return it == m_Capacity.end() ? c_uDefaultCapacity : it->second;
}

void SmsWorld::RecordSent(const std::string& hex)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Sent.push_back(hex);
}

std::vector<std::string> SmsWorld::Sent()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_Sent;
}

unsigned int SmsWorld::Deliver(Messages::PduMemory memory, const std::string& hex)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    const unsigned int index = StoreFree(memory, hex, Messages::ReceivedUnread);
    // The PDU is stored before the listeners hear of it, and a job that starts at once still waits
    // for the lock in Stored. A full store tells nobody.
    if (index != 0)
        Tell(Arrival{memory, index, std::string()});
    return index;
}

void SmsWorld::DeliverReport(const std::string& hex)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A report takes no slot. Listeners know it by its non-empty hex, so `hex` must not be empty.
    Tell(Arrival{Messages::NoMemory, 0, hex});
}

// Under the lock, so Unlisten waits for a call in progress; a listener only
// queues a job.
void SmsWorld::Tell(const Arrival& arrival)
{
    // A listener must not call Listen or Unlisten from here: the recursive mutex would let it in
    // and the map would change under the loop.
    for (auto& entry : m_Listeners)
        entry.second(arrival);
}

int SmsWorld::Listen(std::function<void(const Arrival&)> listener)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Ids only count up, so a late Unlisten cannot remove a newer listener.
    const int id = m_nNextListener++;
    m_Listeners[id] = std::move(listener);
    return id;
}

void SmsWorld::Unlisten(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Listeners.erase(id);
}

} // namespace kxsmstest
