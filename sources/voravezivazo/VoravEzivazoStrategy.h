// VoravEzivazoStrategy: the base of the strategy plug-in, the one object the
// VoravEzivazo manager asks which networks a user connect and an automatic
// connection try, in which order, whether the user may connect a network
// by choosing it, and whether automatic connection should be on after an
// event. The base carries the options a strategy supports, stored in the
// settings file's hive "scsopt" under the option's number in decimal.
//
// No lock of its own: the options list is filled by the subclass's
// constructor and only read afterwards; the manager calls the strategy
// under its strategy lock; the settings file does its own locking.
#pragma once

#include "voravezivazo/Network.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <list>

namespace VoravEzivazo {

class KX_EXPORT VoravEzivazoStrategy
{
public:
    enum Option : uint32_t
    {
        OptionAutoConnection = 0    // bool
    };

    // Why the manager asks EnableAutoConnectionOnEvent.
    enum AutoConnectionEvent : uint32_t
    {
        EventStart = 0,
        EventForcedConnect = 1,
        EventConnect = 2,
        EventUserDisconnect = 3,
        EventConnectionDropped = 4,
        EventNetworkGone = 5,
        EventNetworkStillPresent = 6,
        EventResumeRestore = 7,
        EventResume = 8
    };

    VoravEzivazoStrategy();
    virtual ~VoravEzivazoStrategy();

    // The two connection lists from the present networks; the outputs'
    // content is replaced.
    virtual void BuildNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const = 0;
    virtual void BuildAutoNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const = 0;
    virtual bool AllowForcedNetwork(const Network& network) = 0;
    // The new value of the automatic-connection switch after the event.
    virtual bool EnableAutoConnectionOnEvent(const Network& network, AutoConnectionEvent event) = 0;
    virtual void OnOptionUpdated(Option option, bool value);
    virtual void OnOptionUpdated(Option option, int value);
    virtual bool GetOptionDefaultValue(Option option, bool& value) const;
    virtual bool GetOptionDefaultValue(Option option, int& value) const;

    bool IsOptionSupported(Option option) const;
    // Always true.
    bool GetOptions(std::list<Option>& options) const;
    // The stored value, else the default; false when the option is not
    // supported or the settings file cannot be opened.
    bool GetOption(Option option, bool& value) const;
    bool GetOption(Option option, int& value) const;
    // True when stored; OnOptionUpdated follows a supported option in every
    // case.
    bool SetOption(Option option, bool value);
    bool SetOption(Option option, int value);

    // Ask the manager (the singleton) to follow a change of the strategy's
    // own data.
    void RequestAutoConnect() const;
    void RebuildNetworksList() const;

    static const TString<char> c_strOptionsHive;

protected:
    std::list<Option> m_options;

private:
    template <class T>
    bool ReadOption(Option option, T& value) const;
    template <class T>
    bool WriteOption(Option option, T value);
};

typedef Toolkit::smart_ptr<VoravEzivazoStrategy, Toolkit::smart_ptr_policy> VoravEzivazoStrategyPtr;

} // namespace VoravEzivazo
