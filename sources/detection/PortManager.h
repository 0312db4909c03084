// PortManager: the process-wide table of 900 numbered port records. Each
// record has its port object, a recursive record lock guarding the port's
// fields, and an access event giving one user at a time the right to talk
// to the port's device. Records are created once and rewritten, never
// replaced, so a port pointer stays valid for the table's lifetime; each is
// made on its first use (a machine uses a handful of the 900), and one
// never used reads as a fresh port.
//
// Any thread. Access is released only by the thread that was granted it.
#pragma once

#include "detection/Port.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Detection {

class KX_EXPORT PortManager
{
public:
    static const unsigned short c_uPortCount = 900;
    // Numbers handed out by discovery.
    static const PortRange ComPortsRange;
    // The rest of the table; nothing hands these out.
    static const PortRange UserPortsRange;

    PortManager();
    ~PortManager();

    static bool IsPortInRange(unsigned short port, const PortRange& range);

    // Takes the record lock within `timeout` ms (Toolkit::c_uWaitForever: no limit);
    // null above 899 or on time-out. Unlock once per successful Lock.
    PortPtr Lock(unsigned short port, unsigned int timeout);
    void Unlock(unsigned short port);

    // Waits up to `timeout` ms for the port's access and takes it.
    bool RequestPortAccess(unsigned short port, unsigned int timeout);
    // Gives the access back. Only the thread holding it may: a release from
    // any other thread (or without a holder) is refused and logged.
    void ReleasePortAccess(unsigned short port);
    // True while another thread waits in RequestPortAccess for the port: a
    // holder that only polls the port steps aside rather than take it again.
    bool IsPortAccessAwaited(unsigned short port);

    // The number for `instancePath` in `range`: the record already carrying
    // that path (case-insensitive), else the lowest free one, reserved for
    // the running scan; 0 when none.
    unsigned short FindFreePortInRange(const PortRange& range, const TString<wchar_t>& instancePath);

    // True once the record has been used (locked or asked for): one that
    // is not holds a fresh port, which a sweep over the table may skip.
    bool IsUsed(unsigned short port);

    static Toolkit::smart_ptr<PortManager>* s_pInstance;

    PortManager(const PortManager&) = delete;
    PortManager& operator=(const PortManager&) = delete;

private:
    struct Record
    {
        Toolkit::smart_ptr<Port> port;
        Toolkit::smart_ptr<Toolkit::Mutex> lock;
        Toolkit::smart_ptr<Toolkit::EventObject> access;
        bool held;
        Toolkit::Thread::ThreadId holder;
        // Threads in RequestPortAccess for it (under m_HolderLock).
        unsigned int waiting = 0;
    };

    // The record, made when it is first asked for.
    Record& At(unsigned short port);

    // Null until the record is first used; never replaced once made.
    std::vector<std::unique_ptr<Record>> m_Records;
    // Guards the making of records.
    std::mutex m_MakeLock;
    // Guards the holders of the access events.
    Toolkit::Mutex m_HolderLock;
};

// Locks a record for a scope.
class KX_EXPORT PortLock
{
public:
    PortLock(PortManager& table, unsigned short number, unsigned int timeout = Toolkit::c_uWaitForever)
        : m_Table(table), m_uNumber(number), m_Port(table.Lock(number, timeout))
    {
    }
    ~PortLock()
    {
        if (m_Port)
            m_Table.Unlock(m_uNumber);
    }
    const PortPtr& Get() const { return m_Port; }
    Port* operator->() const { return m_Port.get(); }
    explicit operator bool() const { return static_cast<bool>(m_Port); }

    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

private:
    PortManager& m_Table;
    unsigned short m_uNumber;
    PortPtr m_Port;
};

} // namespace Detection
