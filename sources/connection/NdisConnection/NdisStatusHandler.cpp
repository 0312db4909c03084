#include "connection/NdisConnection/NdisStatusHandler.h"

#include "toolkit/core/PluginAction.h"

#include <dlfcn.h>

namespace NdisConnection {

NdisStatusReader::NdisStatusReader(const Devices::ConnectionSettings& settings,
                                   std::function<bool(Connection::ConnectionStatus)> report,
                                   std::function<Connection::ConnectionStatus()> stored)
    : m_Patterns(settings.m_strConnectionStatus, settings.m_strConnectionStatusConnecting,
                 settings.m_strConnectionStatusConnected, settings.m_strConnectionStatusDisconnected,
                 settings.m_strConnectionStatusDisconnecting),
      m_Report(std::move(report)),
      m_Stored(std::move(stored))
{
}

void NdisStatusReader::UpdateConnectionStatus(const TString<char>& line)
{
    // Held while the status is reported: one line at a time, in order.
    Toolkit::MutexLocker lock(m_statusMutex);
    const Connection::ConnectionStatus status = m_Patterns.Classify(line, m_Stored());
    if (status != Connection::c_uStatusNone)
        m_Report(status);
}

namespace {

// Another reference to the loaded file that holds `address` (the plug-in's
// own), to be given back with DynamicLibrary::Unload; null for the program
// itself or when it cannot be had.
void* HoldLibraryOf(const void* address)
{
    Dl_info info;
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return nullptr;
    return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

} // namespace

NdisConnectionStatusEventHelper::NdisConnectionStatusEventHelper(StatusLineSink& operation,
                                                                 const Devices::ConnectionSettings& settings)
    : Devices::ProtocolUnsolicitedReplyEventHandler(settings.m_strConnectionStatusToken), m_Lock(false),
      m_pOperation(&operation)
{
}

Toolkit::smart_ptr<NdisConnectionStatusEventHelper, Toolkit::smart_ptr_policy>
NdisConnectionStatusEventHelper::Create(StatusLineSink& operation, const Devices::ConnectionSettings& settings)
{
    Toolkit::smart_ptr<NdisConnectionStatusEventHelper, Toolkit::smart_ptr_policy> helper(
        new NdisConnectionStatusEventHelper(operation, settings));
    // The action's code is the toolkit's: it gives the file back after the
    // handler's destructor, which runs from this file, has returned.
    if (void* library = HoldLibraryOf(reinterpret_cast<const void*>(&HoldLibraryOf)))
        helper.AddCustomAction(new Toolkit::PluginAction(library));
    return helper;
}

void NdisConnectionStatusEventHelper::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    // Held while the line is handled: Detach waits for it.
    Toolkit::MutexLocker lock(m_Lock);
    if (m_pOperation && !reply.GetLines().empty())
        m_pOperation->UpdateConnectionStatus(reply.GetLines().front());
}

void NdisConnectionStatusEventHelper::Detach()
{
    Toolkit::MutexLocker lock(m_Lock);
    m_pOperation = nullptr;
}

} // namespace NdisConnection
