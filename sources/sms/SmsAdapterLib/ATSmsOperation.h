// The frame every job of the SMS AT adapter shares: the model's settings,
// an AT engine of its own over the model's protocol configuration (the
// channel attaches the chosen port to it before the run), the commands
// fetched by key from the model's table, the named groups of their first
// reply line, the storage names and first indexes of the two memories, and
// the end state turned into the result.
//
// OperationStrings: the placeholder and reply-group names the jobs use.
//
// Threads: built on a caller's thread (or the dispatcher's, for a received
// message's read); everything else on the device's channel thread. The
// adapter outlives its jobs (it waits for them).
#pragma once

#include "comcore/ATCommand.h"
#include "comcore/ATProtocol.h"
#include "device/configuration/Parameters.h"
#include "sms/SmsDeviceAdapter.h"
#include "sms/SmsAdapterLib/SmsReplies.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Messages {

class OperationStrings
{
public:
    static const TString<char> c_strMemory;
    static const TString<char> c_strMax;
    static const TString<char> c_strUsed;
    static const TString<char> c_strId;
    static const TString<char> c_strStatus;
    static const TString<char> c_strData;
    static const TString<char> c_strLength;
};

typedef Toolkit::smart_ptr<ComCore::ATCommand, Toolkit::smart_ptr_policy> ATCommandPtr;

class ATSmsOperation : public SmsDeviceAdapterOperation
{
public:
    // AT command port and SMS.
    static const Detection::Features c_Features = 0x10008;

    ATSmsOperation(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, unsigned int period = 0);
    virtual ~ATSmsOperation() {}

    virtual Detection::Features GetFeatures() const { return c_Features; }

protected:
    // A fresh command of the model's table; null when the model has none.
    ATCommandPtr Fetch(Devices::ATCmdId id) const;
    bool Open() { return m_pATProtocol->Open(); }
    void Close() { m_pATProtocol->Close(); }
    // False for a null command too.
    bool Send(const ATCommandPtr& command);
    // The last failure was silence or a broken port: nothing could be
    // written or no line came.
    bool WasSilent() const;

    // A group of the command's first reply line; false when absent.
    static bool Group(const ATCommandPtr& command, const TString<char>& name, TString<char>& value);
    // A group as a number; `absent` when absent or not a number.
    static unsigned long long Number(const ATCommandPtr& command, const TString<char>& name,
                                     unsigned long long absent = 0);
    // The groups of every reply line of the command, each line matched
    // against the command's pattern.
    static std::vector<detail::LineGroups> Lines(const ATCommandPtr& command);

    // "SimMem" for memory 1, "DeviceMem" for any other.
    const TString<char>& StorageName(PduMemory memory) const;
    // "SmsSimBaseIndex" for memory 1, "SmsDeviceBaseIndex" otherwise.
    unsigned int FirstIndex(PduMemory memory) const;
    // A count read from the modem, cut to the slot bound (logged).
    unsigned int Bounded(unsigned long long count, PduMemory memory, const char* what) const;

    // State 1 -> 0, 2 -> 0x01000000, 4 -> 0x10000001; state 0 keeps the
    // result set on the way.
    void SetResultFromState();

    const Devices::Parameters& m_Parameters;
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
};

} // namespace Messages
