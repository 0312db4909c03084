#include "voravezivazo/VoravEzivazoStrategy.h"

#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace VoravEzivazo {

const TString<char> VoravEzivazoStrategy::c_strOptionsHive("scsopt");

VoravEzivazoStrategy::VoravEzivazoStrategy() {}

VoravEzivazoStrategy::~VoravEzivazoStrategy() {}

void VoravEzivazoStrategy::OnOptionUpdated(Option, bool) {}

void VoravEzivazoStrategy::OnOptionUpdated(Option, int) {}

bool VoravEzivazoStrategy::GetOptionDefaultValue(Option, bool&) const
{
    return false;
}

bool VoravEzivazoStrategy::GetOptionDefaultValue(Option, int&) const
{
    return false;
}

bool VoravEzivazoStrategy::IsOptionSupported(Option option) const
{
    return std::find(m_options.begin(), m_options.end(), option) != m_options.end();
}

bool VoravEzivazoStrategy::GetOptions(std::list<Option>& options) const
{
    options.assign(m_options.begin(), m_options.end());
    return true;
}

template <class T>
bool VoravEzivazoStrategy::ReadOption(Option option, T& value) const
{
    if (!IsOptionSupported(option))
        return false;
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(c_strOptionsHive);
    if (!hive)
        return false;
    if (hive->Get(TString<char>(static_cast<int>(option)), value))
        return true;
    return GetOptionDefaultValue(option, value);
}

template <class T>
bool VoravEzivazoStrategy::WriteOption(Option option, T value)
{
    if (!IsOptionSupported(option))
        return false;
    bool stored = false;
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(c_strOptionsHive);
    if (hive)
        stored = hive->Set(TString<char>(static_cast<int>(option)), value);
    OnOptionUpdated(option, value);
    return stored;
}

bool VoravEzivazoStrategy::GetOption(Option option, bool& value) const
{
    return ReadOption(option, value);
}

bool VoravEzivazoStrategy::GetOption(Option option, int& value) const
{
    return ReadOption(option, value);
}

bool VoravEzivazoStrategy::SetOption(Option option, bool value)
{
    return WriteOption(option, value);
}

bool VoravEzivazoStrategy::SetOption(Option option, int value)
{
    return WriteOption(option, value);
}

void VoravEzivazoStrategy::RequestAutoConnect() const
{
    VoravEzivazoManagerPtr manager = Toolkit::Instance<VoravEzivazoManager>();
    if (manager)
        manager->RequestAutoConnect();
}

void VoravEzivazoStrategy::RebuildNetworksList() const
{
    VoravEzivazoManagerPtr manager = Toolkit::Instance<VoravEzivazoManager>();
    if (manager)
        manager->RebuildNetworksList();
}

} // namespace VoravEzivazo
