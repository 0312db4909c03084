#include "UI/toolkit/navigation/State.h"

#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

IState::IState(const TString<wchar_t>& sequence, const TString<wchar_t>& name)
    : m_strSequenceName(sequence), m_strStateName(name), m_bVisible(false), m_bActive(false)
{
}

IState::~IState() {}

bool IState::Activate(bool visible, IStateParameterPtr parameter)
{
    m_bActive = true;
    m_bVisible = visible;
    m_pParameter = parameter;
    return true;
}

bool IState::Deactivate()
{
    m_bActive = false;
    m_bVisible = false;
    m_pParameter = IStateParameterPtr();
    return true;
}

bool IState::IsActive() const
{
    Toolkit::smart_ptr<SequenceManager> manager = Toolkit::Instance<SequenceManager>();
    if (!manager)
        return false;
    SequencePtr current = manager->GetCurrentSequence();
    return current && current->GetName() == m_strSequenceName;
}

IDeviceRequestState::~IDeviceRequestState() {}

ITransition::~ITransition() {}

} // namespace UIKit
