#include "detection/PortManager.h"

#include "comcore/NdisTransport.h"
#include "comcore/NullTransport.h"
#include "comcore/SerialTransport.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace Detection {

const PortRange PortManager::ComPortsRange = {1, 499};
const PortRange PortManager::UserPortsRange = {500, 899};
Toolkit::smart_ptr<PortManager>* PortManager::s_pInstance = nullptr;

PortManager::PortManager() : m_Records(c_uPortCount), m_HolderLock(false) {}

PortManager::~PortManager() {}

PortManager::Record& PortManager::At(unsigned short port)
{
    std::lock_guard<std::mutex> lock(m_MakeLock);
    std::unique_ptr<Record>& slot = m_Records[port];
    if (!slot) {
        std::unique_ptr<Record> r(new Record);
        r->access = Toolkit::smart_ptr<Toolkit::EventObject>(new Toolkit::EventObject(true, true));
        r->lock = Toolkit::smart_ptr<Toolkit::Mutex>(new Toolkit::Mutex(false));
        r->port = Toolkit::smart_ptr<Port>(new Port(port));
        r->held = false;
        r->holder = 0;
        slot = std::move(r);
    }
    return *slot;
}

bool PortManager::IsUsed(unsigned short port)
{
    if (port >= c_uPortCount)
        return false;
    std::lock_guard<std::mutex> lock(m_MakeLock);
    return static_cast<bool>(m_Records[port]);
}

bool PortManager::IsPortInRange(unsigned short port, const PortRange& range)
{
    return range.first <= port && port <= range.last;
}

PortPtr PortManager::Lock(unsigned short port, unsigned int timeout)
{
    if (port >= c_uPortCount)
        return PortPtr();
    Record& r = At(port);
    if (!r.lock->Lock(timeout))
        return PortPtr();
    return r.port;
}

void PortManager::Unlock(unsigned short port)
{
    if (port >= c_uPortCount)
        return;
    At(port).lock->Unlock();
}

bool PortManager::RequestPortAccess(unsigned short port, unsigned int timeout)
{
    if (port >= c_uPortCount)
        return false;
    Record& r = At(port);
    {
        Toolkit::MutexLocker lock(m_HolderLock);
        ++r.waiting;
    }
    const bool taken = r.access->Wait(timeout);
    Toolkit::MutexLocker lock(m_HolderLock);
    --r.waiting;
    if (!taken)
        return false;
    r.held = true;
    r.holder = Toolkit::Thread::GetCurrentId();
    return true;
}

void PortManager::ReleasePortAccess(unsigned short port)
{
    if (port >= c_uPortCount)
        return;
    Record& r = At(port);
    {
        Toolkit::MutexLocker lock(m_HolderLock);
        // Another thread's release would hand the port to a second user
        // while its holder still talks to it.
        if (!r.held || !pthread_equal(r.holder, Toolkit::Thread::GetCurrentId())) {
            KX_LOG_WARNING("Port access of port " << port << " released by a thread that does not hold it; ignored");
            return;
        }
        r.held = false;
        r.holder = 0;
    }
    r.access->Signal();
}

bool PortManager::IsPortAccessAwaited(unsigned short port)
{
    if (port >= c_uPortCount)
        return false;
    Record& r = At(port);
    Toolkit::MutexLocker lock(m_HolderLock);
    return r.waiting > 0;
}

unsigned short PortManager::FindFreePortInRange(const PortRange& range, const TString<wchar_t>& instancePath)
{
    if (range.first > range.last || range.last >= c_uPortCount)
        return 0;
    for (unsigned int i = range.first; i <= range.last; ++i) {
        // A record never used carries no path.
        if (!IsUsed(static_cast<unsigned short>(i)))
            continue;
        PortLock p(*this, static_cast<unsigned short>(i));
        if (!p)
            continue;
        if (!p->status.instancePath.empty() && p->status.instancePath.compareNoCase(instancePath) == 0) {
            p->status.seen = true;
            return static_cast<unsigned short>(i);
        }
    }
    // A record another thread holds is not waited for: it is in use.
    for (unsigned int j = range.first; j <= range.last; ++j) {
        PortLock p(*this, static_cast<unsigned short>(j), 0);
        if (!p)
            continue;
        if (!p->status.inUse && !p->status.seen) {
            p->status.seen = true;
            return static_cast<unsigned short>(j);
        }
    }
    return 0;
}

Toolkit::smart_ptr<ComCore::ITransport> Port::GetTransport() const
{
    switch (info.transport) {
    case TransportSerial:
        return ComCore::SerialTransport::CreateInstance(status.nodePath, info.serialSettings);
    case TransportNdis:
        return ComCore::NdisTransport::CreateInstance(status.nodePath);
    case TransportNull:
        return Toolkit::smart_ptr<ComCore::ITransport>(new ComCore::NullTransport(status.nodePath));
    default:
        return Toolkit::smart_ptr<ComCore::ITransport>();
    }
}

bool Port::RequestAccess(unsigned int timeout) const
{
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    return table && table->RequestPortAccess(number, timeout);
}

void Port::ReleaseAccess() const
{
    if (Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>())
        table->ReleasePortAccess(number);
}

} // namespace Detection
