// The event type, made while the plug-in's statics are set up, before the
// operator screen's event table is first searched.
#include "UI/plugins/comctrls/network/OperatorListUpdateEvent.h"

namespace UICommonCtrls {

const wxEventType OperatorListUpdateEvent::EVENT = wxNewEventType();

} // namespace UICommonCtrls
