// UICommonCtrls::OperationBridge: the one link from a background operation
// of the selection screens back to the controller that started it. The
// controller makes one bridge per operation and cuts it (Disconnect) when
// it goes; the operation, on its pool worker, hands its result over with
// Deliver, which runs the result on the GUI thread only if the controller
// is still there by then. So a late result reaches nobody, and a result
// is never applied while the controller is being destroyed: both happen on
// the GUI thread, one after the other.
//
// Threads: Deliver from any thread; Disconnect and the delivered work on
// the GUI thread. Shared by the controller and its operation through
// smart pointers; the controller is not owned.
#pragma once

#include "UI/plugins/comctrls/settings/ItemLink.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/SmartPtr.h"

#include <functional>

namespace UICommonCtrls {

class OperatorSelectController;
class NetworkTypeSelectController;

namespace detail {

// Queues the work for the GUI thread's event loop; runs it at once when
// there is no application object (nothing would ever run it otherwise).
void RunOnGuiThread(std::function<void()> work);

} // namespace detail

template <class Controller>
class OperationBridge : public ItemLink<Controller>
{
public:
    explicit OperationBridge(Controller* controller) : ItemLink<Controller>(controller) {}

    // The controller is going: nothing is delivered any more.
    void Disconnect() { this->Clear(); }
    // Runs `result` with the controller on the GUI thread, unless the
    // controller has gone by then. Keeps the bridge alive until it ran.
    static void Deliver(const Toolkit::smart_ptr<OperationBridge>& bridge, std::function<void(Controller&)> result)
    {
        if (!bridge || !bridge->With([](Controller&) {}))
            return;
        detail::RunOnGuiThread([bridge, result] {
            // The link's lock spans the call: a Disconnect from another
            // thread waits until a result already under way is through.
            bridge->With([&](Controller& controller) {
                Toolkit::Guarded("a selection result", [&] { result(controller); });
            });
        });
    }

    OperationBridge(const OperationBridge&) = delete;
    OperationBridge& operator=(const OperationBridge&) = delete;
};

// The search's link to its operator controller.
class GetOperatorOperationBridge : public OperationBridge<OperatorSelectController>
{
public:
    using OperationBridge::OperationBridge;
};

// The selection's link to its operator controller.
class SetOperatorOperationBridge : public OperationBridge<OperatorSelectController>
{
public:
    using OperationBridge::OperationBridge;
};

// The network type change's link to its controller.
class NetworkTypeOperationBridge : public OperationBridge<NetworkTypeSelectController>
{
public:
    using OperationBridge::OperationBridge;
};

} // namespace UICommonCtrls
