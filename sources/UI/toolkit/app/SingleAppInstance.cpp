/*
 * Joins the toolkit's single-instance check to a local channel, with one IPCServer object serving
 * both sides: the running instance listens on it, while a second start just takes the channel name
 * from it.
 */
#include "UI/toolkit/app/SingleAppInstance.h"

#include "UI/toolkit/app/IPC.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/IPCClient.h"
#include "toolkit/system/SingleApplicationInstance.h"

namespace UIKit {

Toolkit::smart_ptr<SingleApplicationInstance, Toolkit::smart_ptr_policy>* SingleApplicationInstance::s_pInstance =
    nullptr;

SingleApplicationInstance::SingleApplicationInstance()
    : m_pServer(new Toolkit::IPCServer(TString<wchar_t>())), m_pActivation(new IPCActivateAppConnection)
{
    m_pServer->AddListener(m_pActivation);
}

SingleApplicationInstance::~SingleApplicationInstance()
{
    m_pServer->RemoveListener(m_pActivation);
}

bool SingleApplicationInstance::IsAlreadyRunning() const
{
    // The qualified name is needed: without it the lookup would find this class, and the call
    // would ask itself.
    Toolkit::smart_ptr<Toolkit::SingleApplicationInstance> toolkit =
        Toolkit::Instance<Toolkit::SingleApplicationInstance>();
    return toolkit && toolkit->IsAlreadyRunning();
}

bool SingleApplicationInstance::BringPreviousInstanceToFront() const
{
    return Toolkit::IPCClient::Connect(m_pServer->GetServiceName(), IPCActivateAppConnection::c_strActivateAppCmd);
}

bool SingleApplicationInstance::SetAsActiveInstance()
{
    return m_pServer->Run();
}

} // namespace UIKit
