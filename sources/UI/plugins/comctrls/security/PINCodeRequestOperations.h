// The PIN request row's background work: reading whether the SIM asks for
// its PIN, and switching that (asking the user for the PIN first). Each is
// a one-shot operation on the thread pool's first queue that reports to
// the row through a bridge.
//
// The bridge is the operation's only link to the row. The row clears it
// when it goes; a report holds the bridge's lock for its whole run, so the
// row's clearing waits for a report already under way and a later one
// reaches nobody.
#pragma once

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <atomic>
#include <functional>

namespace UICommonCtrls {

class PINCodeRequestSettingItem;

class PINCodeRequestBridge : public ItemLink<PINCodeRequestSettingItem>
{
public:
    explicit PINCodeRequestBridge(PINCodeRequestSettingItem* row);

    // Runs `report` on the row while it is there; false when it is gone.
    bool Report(const std::function<void(PINCodeRequestSettingItem&)>& report);
    // The row goes: waits for a report under way, then links to nothing.
    void Clear();
    // True once a report was made or the link was cleared.
    bool IsDone() const { return m_bDone; }

private:
    std::atomic<bool> m_bDone;
};

typedef Toolkit::smart_ptr<PINCodeRequestBridge, Toolkit::smart_ptr_policy> PINCodeRequestBridgePtr;
typedef PINCodeRequestBridge PINCodeRequestGetOperationBridge;
typedef PINCodeRequestBridge PINCodeRequestSetOperationBridge;

// Reads the request state of a device's SIM (and whether the SIM is ready).
class PINCodeRequestGetOperation : public Toolkit::BackgroundOperation
{
public:
    PINCodeRequestGetOperation(PINCodeRequestBridgePtr bridge, unsigned long long device);
    void DoOperation() override;

private:
    PINCodeRequestBridgePtr m_pBridge;
    unsigned long long m_uDevice;
};

// Switches the request: the PIN screen until the modem takes the PIN, the
// user cancels or the attempts run out. A switch the modem did not answer
// is judged by the state it reads back once it answers: done, or asked
// again with no refusal told; a modem that cannot tell ends it unknown.
// Blocks its worker while the screen waits.
class PINCodeRequestSetOperation : public Toolkit::BackgroundOperation
{
public:
    PINCodeRequestSetOperation(PINCodeRequestBridgePtr bridge, bool value, unsigned long long device);
    void DoOperation() override;

private:
    // One PIN prompt, which says when the last PIN was refused, or the
    // note's text (null: none); false when the user cancelled or the
    // program closes.
    bool AskPin(const TString<wchar_t>& name, unsigned int attempts, bool refused, const char* note);

    PINCodeRequestBridgePtr m_pBridge;
    bool m_bValue;
    unsigned long long m_uDevice;
};

} // namespace UICommonCtrls
