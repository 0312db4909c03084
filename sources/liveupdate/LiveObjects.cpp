#include "liveupdate/LiveObjects.h"

namespace LiveUpdateLib {

namespace {

class ReleaseAction : public Toolkit::smart_ptr_custom_action
{
public:
    explicit ReleaseAction(LiveObjects& owner) : m_Owner(owner) {}
    void AfterRelease() override { m_Owner.Released(); }

private:
    LiveObjects& m_Owner;
};

} // namespace

LiveObjects::LiveObjects() : m_uCount(0) {}

LiveObjects::~LiveObjects()
{
    Wait();
}

Toolkit::smart_ptr_custom_action* LiveObjects::NewReleaseAction()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_uCount;
    return new ReleaseAction(*this);
}

void LiveObjects::Released()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_uCount > 0 && --m_uCount == 0)
        m_None.notify_all();
}

unsigned int LiveObjects::Count() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_uCount;
}

void LiveObjects::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_None.wait(lock, [this] { return m_uCount == 0; });
}

} // namespace LiveUpdateLib
