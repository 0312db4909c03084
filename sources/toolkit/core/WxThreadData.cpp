// Creates wxWidgets' per-thread data key as this library loads.
//
// wxWidgets keeps each thread's logging state under a pthread key that it
// creates the first time a thread other than the main one logs (a
// `wxLogNull` on a device channel's thread is enough), and deletes as the
// process exits, in the reverse order of creation. A thread that ends after
// the key is gone never frees its state. Our own objects that join threads
// at exit (the wait for device releases, for one) are made as our libraries
// load, long before that first log, so their threads ended after the key's
// deletion. Made here, as the lowest of our libraries loads, the key is
// deleted after every such object has joined its threads.
#include <wx/string.h>
#include <wx/translation.h>

namespace Toolkit {
namespace {

struct WxThreadDataFirst
{
    // The one public call that reaches the per-thread data on any thread:
    // on the main thread, and before wxWidgets knows which thread is main,
    // the logging calls keep to a global flag.
    WxThreadDataFirst() { wxTranslations::GetUntranslatedString(wxString()); }
};

// Before this library's other objects too.
__attribute__((init_priority(101))) WxThreadDataFirst s_WxThreadDataFirst;

} // namespace
} // namespace Toolkit
