#include "UI/toolkit/navigation/TransitionManager.h"

#include "toolkit/core/ILogger.h"

namespace UIKit {

Toolkit::smart_ptr<TransitionManager, Toolkit::smart_ptr_policy>* TransitionManager::s_pInstance = nullptr;

TransitionManager::TransitionManager() {}

TransitionManager::~TransitionManager() {}

void TransitionManager::Add(const TString<wchar_t>& name, ITransitionPtr transition)
{
    std::map<TString<wchar_t>, ITransitionPtr>::iterator it = m_mapTransitions.find(name);
    if (it != m_mapTransitions.end()) {
        KX_LOG_WARNING("Transition [" << name << "] already exists : overrinding");
        m_mapTransitions.erase(it);
    }
    m_mapTransitions[name] = transition;
}

ITransitionPtr TransitionManager::Get(const TString<wchar_t>& name) const
{
    std::map<TString<wchar_t>, ITransitionPtr>::const_iterator it = m_mapTransitions.find(name);
    if (it != m_mapTransitions.end())
        return it->second;
    KX_LOG_ERROR("Transition [" << name << "] not found!");
    return ITransitionPtr();
}

void TransitionManager::Remove(const TString<wchar_t>& name)
{
    m_mapTransitions.erase(name);
}

} // namespace UIKit
