// Numbers the connection library's interfaces carry: the status of a
// connection, the result of connect and disconnect, and the results of the
// profile and statistics stores. Fixed values: other libraries and the
// plug-ins compare them.
#pragma once

#include <cstdint>

namespace Connection {

// Status of a connection. 8 and every value from 10 up are final.
typedef uint32_t ConnectionStatus;

const ConnectionStatus c_uStatusNone = 0;            // a poll: repeat the stored status
const ConnectionStatus c_uStatusStarted = 1;
const ConnectionStatus c_uStatusInitializing = 2;    // initialising the modem
const ConnectionStatus c_uStatusDialing = 3;
const ConnectionStatus c_uStatusAuthenticating = 5;
const ConnectionStatus c_uStatusConnected = 6;
const ConnectionStatus c_uStatusDisconnecting = 7;
const ConnectionStatus c_uStatusEnded = 8;
const ConnectionStatus c_uStatusFailed = 10;
const ConnectionStatus c_uStatusFailedInitializing = 11;
const ConnectionStatus c_uStatusFailedDialing = 12;
const ConnectionStatus c_uStatusFailedAuthenticating = 13;
// Ended before the dial-up program ran: sudo refused the administrator
// rights it needs (no rule lets the user start it without a password).
const ConnectionStatus c_uStatusNeedAdminCredentials = 14;
const ConnectionStatus c_uStatusRejected = 15;
const ConnectionStatus c_uStatusDisconnectError = 16;
const ConnectionStatus c_uStatusRoamingRefused = 17;

inline bool IsFinalStatus(ConnectionStatus status)
{
    return status == c_uStatusEnded || status >= c_uStatusFailed;
}

// The status that stands for a job's end without a stop request: the stage
// it ended in, from the status stored before (initialising, dialling,
// authenticating), else a plain failure.
inline ConnectionStatus StatusOfUnrequestedEnd(ConnectionStatus stored)
{
    switch (stored) {
    case c_uStatusInitializing:
        return c_uStatusFailedInitializing;
    case c_uStatusDialing:
        return c_uStatusFailedDialing;
    case c_uStatusAuthenticating:
        return c_uStatusFailedAuthenticating;
    default:
        return c_uStatusFailed;
    }
}

// Why a connection ended on its own, beside its final status (which keeps
// the stage it ended in): set by the job before it reports its end, kept by
// the module with the attempt's first end. 0 where the status says all.
typedef uint32_t ConnectionCause;

const ConnectionCause c_uCauseNone = 0;
const ConnectionCause c_uCauseProgramMissing = 1;  // the dial-up program missing or not startable, or no PPP in the kernel
const ConnectionCause c_uCauseNotPermitted = 2;    // the program refused its options or lacks the rights
const ConnectionCause c_uCauseNoAnswer = 3;        // the call not answered or not accepted (APN, subscription)
const ConnectionCause c_uCauseAuthentication = 4;  // the user or the password refused
const ConnectionCause c_uCauseLineCut = 5;         // the modem hung up, the peer stopped answering
const ConnectionCause c_uCausePort = 6;            // the modem's port locked or not opened
const ConnectionCause c_uCauseProgramFailed = 7;   // any other failure of the program (its status in the log)

// Result of connect and disconnect: 0, a final status 10 to 17 (or the
// last status 1 to 7 a disconnect saw), or one of these.
typedef uint32_t ConnectionError;

const ConnectionError c_uConnectionSuccess = 0;
const ConnectionError c_uConnectionNoPlugin = 18;
const ConnectionError c_uConnectionRefusedByDevice = 19;
const ConnectionError c_uConnectionEmptyProfile = 20;
const ConnectionError c_uConnectionInProgress = 21;
const ConnectionError c_uConnectionNothingToStop = 22;

// Results of the profile and statistics stores.
const uint32_t c_uStoreSuccess = 0;
const uint32_t c_uStoreCannotOpen = 0x1000001;       // also: no profile for an IMSI
const uint32_t c_uStoreFailed = 0x10000000;
const uint32_t c_uStoreBadArgument = 0x10000001;     // a null profile; an empty or reversed range
const uint32_t c_uStoreInsertFailed = 0x10000002;

} // namespace Connection
