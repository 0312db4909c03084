// The result codes of every data adapter operation, device job and
// serialisation, and the progress states a job reports. Bit 28 set means
// failure: callers test the bit (IsFailure), never one value, so the two
// partial successes count as success.
#pragma once

#include <cstdint>

namespace Data {

enum DataAdapterError : uint32_t
{
    DataOk = 0,
    // Only some of the items were done (a job ending partly); a stream
    // writing or reading an empty string.
    DataPartial = 0x01000000,
    // The device took an SMS change but its extended data was not stored.
    DataPartialNotStored = 0x01000001,
    DataFailed = 0x10000000,
    // A progress listener asked the job to stop.
    DataCancelled = 0x10000001,
    // No source, an operation the source does not offer, a job no channel
    // ran, a stream not open.
    DataNotAvailable = 0x10000002,
    // A command or a read failed; the preset result of every device job.
    DataCommandFailed = 0x10000003,
    // The command an operation needs is not in the model's table.
    DataNotConfigured = 0x10000004,
    // Not initialised (the initial initialisation result).
    DataNotInitialized = 0x10000005,
    DataLengthUnread = 0x10000006,
    // SMS: the extended data could not be stored while the device could not
    // take the update either.
    DataNotStored = 0x10000007,
    DataMemoryFull = 0x10000008,
    // A phonebook write asked before the first import.
    DataNotImported = 0x10000009,
    // The SMS extended-data decorator has no inner adapter.
    DataNoInnerAdapter = 0x1000000a,
    DataImportRunning = 0x1000000b,
    // A command went out whole and the device never answered it: it may
    // have been carried out (an SMS may have gone), so it is not told as
    // refused.
    DataUnconfirmed = 0x1000000c
};

constexpr uint32_t c_uDataFailureBit = 0x10000000;

inline bool IsFailure(uint32_t code)
{
    return (code & c_uDataFailureBit) != 0;
}

// A job passes its state by reference to the progress events; a listener
// writes ProgressCancelAsked into it to stop the job at its next check.
enum DataProgressionState : uint32_t
{
    ProgressFailed = 0,
    ProgressSucceeded = 1,
    ProgressPartial = 2,
    ProgressRunning = 3,
    ProgressCancelAsked = 4
};

// What a component that drives another adapter does with that adapter's
// CheckInit result: 0 goes on (returned as is), 0x10000002 and 0x10000005
// are passed on, any other failure becomes 0x10000000.
inline DataAdapterError InitializationGate(DataAdapterError init)
{
    if (init == DataOk || init == DataNotAvailable || init == DataNotInitialized)
        return init;
    return DataFailed;
}

// A job's result from its end state: succeeded 0, partly 0x01000000,
// cancelled 0x10000001; failed keeps the error the job holds.
inline DataAdapterError ResultOfEndState(DataProgressionState state, DataAdapterError held)
{
    switch (state) {
    case ProgressSucceeded:
        return DataOk;
    case ProgressPartial:
        return DataPartial;
    case ProgressCancelAsked:
        return DataCancelled;
    default:
        return held;
    }
}

} // namespace Data
