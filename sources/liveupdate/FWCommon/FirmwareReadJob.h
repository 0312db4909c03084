// FirmwareReadJob: the one-shot device job with which the firmware
// upgraders read what a modem says of its firmware: the model's command of
// one identifier (105 extended information, 106 revision, 107 boot-loader
// revision) sent once on an AT port; the value of one named group of the
// first reply line, or every reply line. The vendor upgraders cut their
// identities out of it.
//
// Compiled into each vendor upgrader that reads so (it talks AT, which the
// live update library does not).
//
// Threads: DoOperation on the device channel's job thread; the results are
// read by the waiting caller after the job's end (RunFirmwareJob).
#pragma once

#include "device/CommunicationJob.h"
#include "device/configuration/ATCmdSettings.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Devices {
class Parameters;
}

namespace FWCommon {

class FirmwareReadJob : public Devices::ATCommunicationJob
{
public:
    // `group` empty: every reply line is kept, whatever the send returned.
    FirmwareReadJob(const Devices::Parameters& parameters, Devices::ATCmdId command, const TString<char>& group);
    virtual ~FirmwareReadJob() {}

    void DoOperation() override { Read(); }

    // The group's value (empty without it); the reply lines.
    const TString<char>& GetValue() const { return m_strValue; }
    const std::vector<TString<char>>& GetLines() const { return m_Lines; }

protected:
    // The command sent once between the protocol's open and close; false,
    // nothing sent, when the protocol does not open. Job thread.
    bool Read();

private:
    const Devices::ATCmdSettings& m_Commands;
    Devices::ATCmdId m_eCommand;
    TString<char> m_strGroup;
    TString<char> m_strValue;
    std::vector<TString<char>> m_Lines;
};

typedef Toolkit::smart_ptr<FirmwareReadJob, Toolkit::smart_ptr_policy> FirmwareReadJobPtr;

} // namespace FWCommon
