// The built plug-in file's entry points, called as the device core's
// loaders call them: each replaces what its out-reference held, each device
// gets objects of its own, and the file stays mapped exactly as long as an
// object it made exists.
#include "device/Device.h"
#include "device/DevicePlugins.h"
#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/UTF8.h"
#include "support/LoadedLibrary.h"

#include <gtest/gtest.h>


#include <string>

using namespace Devices;

namespace {

const std::string c_strPlugin = std::string(KX_DEVICE_PLUGIN_DIR) + "/DeviceInfoLib.plugin";

template <class T>
using Entry = bool (*)(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>&, Device&);

class DeviceInfoLibTest : public ::testing::Test
{
protected:
    DeviceInfoLibTest() : m_pFirst(new Device(1001ull)), m_pSecond(new Device(1002ull)) {}

    // What a model names, in the build's plug-in folder.
    DeviceInfoPluginPtr Load(Device& device)
    {
        Toolkit::IPluginLoader<DeviceInfoPlugin, Device> loader(L"DeviceInfoLib.plugin", L"GetDeviceInfoPlugin", device,
                                                                Toolkit::UTF8::ToUNICODE(KX_DEVICE_PLUGIN_DIR));
        return loader.Load() == 1 ? loader.GetResults().front() : DeviceInfoPluginPtr();
    }

    DevicePtr m_pFirst, m_pSecond;
};

} // namespace

TEST_F(DeviceInfoLibTest, EachEntryReplacesWhatItsReferenceHeldAndBindsItsDevice)
{
    Toolkit::DynamicLibrary library(Toolkit::UTF8::ToUNICODE(c_strPlugin));
    ASSERT_TRUE(library.IsLoaded());
    auto info = reinterpret_cast<Entry<DeviceInfoPlugin>>(library.GetSymbol(L"GetDeviceInfoPlugin"));
    auto network = reinterpret_cast<Entry<NetworkManager>>(library.GetSymbol(L"GetNetworkPlugin"));
    auto sim = reinterpret_cast<Entry<SimAdapter>>(library.GetSymbol(L"GetSimAdapterPlugin"));
    ASSERT_TRUE(info && network && sim);

    DeviceInfoPluginPtr job, first;
    ASSERT_TRUE(info(job, *m_pFirst));
    first = job;
    ASSERT_TRUE(info(job, *m_pSecond));
    EXPECT_NE(first.get(), job.get());
    EXPECT_EQ(1u, first.GetRefCount()) << "the entry let go of the object it replaced";
    EXPECT_EQ(m_pFirst.get(), &first->m_device);
    EXPECT_EQ(m_pSecond.get(), &job->m_device);
    EXPECT_EQ(0x10000u, job->GetFeatures());
    EXPECT_EQ(1u, job->m_uOperatorSelectionMenu);

    NetworkManagerPtr manager, kept;
    ASSERT_TRUE(network(manager, *m_pFirst));
    kept = manager;
    ASSERT_TRUE(network(manager, *m_pSecond));
    EXPECT_NE(kept.get(), manager.get());
    EXPECT_EQ(1u, kept.GetRefCount());

    SimAdapterPtr adapter, held;
    ASSERT_TRUE(sim(adapter, *m_pFirst));
    held = adapter;
    ASSERT_TRUE(sim(adapter, *m_pFirst));
    EXPECT_NE(held.get(), adapter.get());
    EXPECT_EQ(1u, held.GetRefCount());
}

TEST_F(DeviceInfoLibTest, FileStaysMappedUntilTheLastObjectGoes)
{
    ASSERT_FALSE(kxtest::IsLibraryLoaded(c_strPlugin));
    DeviceInfoPluginPtr first = Load(*m_pFirst);
    DeviceInfoPluginPtr second = Load(*m_pSecond);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(kxtest::IsLibraryLoaded(c_strPlugin));
    first = DeviceInfoPluginPtr();
    EXPECT_TRUE(kxtest::IsLibraryLoaded(c_strPlugin)) << "the second device's object still runs its code";
    EXPECT_EQ(0x10000u, second->GetFeatures());
    second = DeviceInfoPluginPtr();
    EXPECT_FALSE(kxtest::IsLibraryLoaded(c_strPlugin));
}
