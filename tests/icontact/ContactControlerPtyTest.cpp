// The contact controller on the real SIM phonebook road: the scripted
// modem found by the real device manager and selected by the device
// controller, the shipped SIM plug-in, the registry's caches. Reading,
// adding, changing and deleting contacts on the controller's workers, the
// commands the modem received, its phonebook afterwards, the cache's
// number index, and the events a screen gets.
#include "ContactsUiRoad.h"

#include "support/Gate.h"
#include "support/GammuOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>

namespace {

using icontacttest::ContactsUiRoad;
using icontacttest::FillTwoEntries;
using icontacttest::Named;
using icontacttest::NewContact;
using UIIContact::ContactControler;
using UIIContact::ContactList;

class ContactControlerPtyTest : public ::testing::Test
{
protected:
    // The modem with two contacts, plugged, selected and read.
    void ReadTwo()
    {
        road.sim.modem.WithState([](kxtest::ModemState& st) { FillTwoEntries(st); });
        ASSERT_TRUE(road.Plug());
        road.Controler()->SynchroContacts(road.Id());
        ASSERT_TRUE(road.events.WaitFor(1));
        road.Controler()->GetContacts(road.Id(), contacts);
        ASSERT_EQ(2u, contacts.size());
        road.events.Clear();
    }
    // Runs one job and waits for its one event.
    void AwaitOneEvent()
    {
        ASSERT_TRUE(road.events.WaitFor(1));
        road.Controler()->GetContacts(road.Id(), contacts);
    }

    ContactsUiRoad road;
    ContactList contacts;
};

TEST_F(ContactControlerPtyTest, PendingNumbersComeBackLastFirstAndThenNoMore)
{
    auto c = road.Controler();
    TString<wchar_t> number(L"untouched");
    EXPECT_FALSE(c->GetAndRemoveLastPendingNumber(number));
    EXPECT_EQ(L"untouched", number);
    TString<wchar_t> first(L"0611111111"), second(L"0622222222");
    c->AddPendingNumber(first);
    c->AddPendingNumber(second);
    ASSERT_TRUE(c->GetAndRemoveLastPendingNumber(number));
    EXPECT_EQ(L"0622222222", number);
    ASSERT_TRUE(c->GetAndRemoveLastPendingNumber(number));
    EXPECT_EQ(L"0611111111", number);
    EXPECT_FALSE(c->GetAndRemoveLastPendingNumber(number));
}

TEST_F(ContactControlerPtyTest, ReadingTheSimMarksTheDeviceReadUntilItIsLost)
{
    auto c = road.Controler();
    road.sim.modem.WithState([](kxtest::ModemState& st) { FillTwoEntries(st); });
    ASSERT_TRUE(road.Plug());
    EXPECT_FALSE(c->IsContactsOK(road.Id()));
    c->SynchroContacts(road.Id());
    ASSERT_TRUE(road.events.WaitFor(1));
    ASSERT_EQ(1u, road.events.Entries().size());
    EXPECT_EQ(ContactControler::EVT_CONTACT_PROGRESS_END, road.events.Entries()[0].type);
    EXPECT_EQ(1, road.events.Entries()[0].result);
    EXPECT_TRUE(c->IsContactsOK(road.Id()));
    c->GetContacts(road.Id(), contacts);
    ASSERT_EQ(2u, contacts.size());
    ASSERT_TRUE(Named(contacts, L"Zoé Martin"));
    ASSERT_TRUE(Named(contacts, L"andré Petit"));

    c->OnDeviceLost(*road.device);
    EXPECT_FALSE(c->IsContactsOK(road.Id()));
    ContactList kept;
    c->GetContacts(road.Id(), kept);
    EXPECT_EQ(contacts, kept) << "the list stays until the next read";
}

TEST_F(ContactControlerPtyTest, ADeviceWithoutPhonebookIsToldOnceAndItsListEmptied)
{
    auto c = road.Controler();
    c->SynchroContacts(4242);
    ASSERT_TRUE(road.events.WaitFor(1));
    ASSERT_EQ(1u, road.events.Entries().size());
    EXPECT_EQ(ContactControler::EVT_CONTACT_NO_ADAPTER, road.events.Entries()[0].type);
    EXPECT_EQ(0, road.events.Entries()[0].result);
    c->GetContacts(4242, contacts);
    EXPECT_TRUE(contacts.empty());
    EXPECT_FALSE(c->IsContactsOK(4242));
}

TEST_F(ContactControlerPtyTest, AChangeForADeviceWithoutAdapterIsReportedNotDropped)
{
    auto c = road.Controler();
    c->AddContact(4242, NewContact(L"Nobody", L"0600000000"));
    ASSERT_TRUE(road.events.WaitFor(1, std::chrono::milliseconds(5000)))
        << "the edit was lost without a word, its row left busy";
    EXPECT_EQ(ContactControler::EVT_CONTACT_PROGRESS_ERROR, road.events.Entries()[0].type);
    EXPECT_EQ(Data::DataNotAvailable, road.events.Entries()[0].error);
    EXPECT_EQ(0u, c->WorkerCount());
}

TEST_F(ContactControlerPtyTest, AnAddedContactGoesToTheLowestFreeIndexInUcs2AndJoinsListAndIndex)
{
    ReadTwo();
    auto c = road.Controler();
    c->AddContact(road.Id(), NewContact(L"Anna Ünal", L"0612345678"));
    AwaitOneEvent();
    EXPECT_EQ(ContactControler::EVT_CONTACT_PROGRESS_END, road.events.Entries()[0].type);
    ASSERT_EQ(3u, contacts.size());
    EXPECT_EQ(L"Anna Ünal", std::wstring(contacts.back()->GetFullName())) << "appended";
    const std::vector<std::string> writes = road.PhonebookWrites();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ("AT+CPBW=3,\"0612345678\",129,\"0041006E006E0061002000DC006E0061006C\"", writes[0]);
    EXPECT_EQ("Anna Ünal", road.Phonebook()[3].name);
    auto cache = c->GetAdapter(road.Id());
    ASSERT_TRUE(cache);
    Contacts::ContactPtr named = cache->GetContactWithPhoneNumber(L"06 12 34 56 78");
    ASSERT_TRUE(named);
    EXPECT_EQ(L"Anna Ünal", std::wstring(named->GetFullName()));
}

TEST_F(ContactControlerPtyTest, ANameWithQuoteCommaAndSemicolonMakesOneWellFormedWriteAndComesBackWhole)
{
    ReadTwo();
    auto c = road.Controler();
    const std::wstring name = L"a\"b,c;d AT=9";
    c->AddContact(road.Id(), NewContact(name, L"0711223344"));
    AwaitOneEvent();
    const std::vector<std::string> writes = road.PhonebookWrites();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(0u, writes[0].find("AT+CPBW=3,\"0711223344\",129,\""));
    EXPECT_EQ(std::string::npos, writes[0].find(';'));
    EXPECT_EQ(4, std::count(writes[0].begin(), writes[0].end(), '"')) << writes[0];
    EXPECT_EQ(kxtest::Utf8(name), road.Phonebook()[3].name);
    EXPECT_EQ(0u, road.Phonebook().count(9));

    // Read back from the SIM itself, past the cache.
    Data::IDataAdapter<Contacts::Contact>::Items items;
    ASSERT_EQ(Data::DataOk, c->GetAdapter(road.Id())->GetAdapter()->DoImport(items));
    Contacts::ContactPtr again = Named(items, name);
    ASSERT_TRUE(again);
    EXPECT_EQ(1u, items.size() - 2);
}

TEST_F(ContactControlerPtyTest, AnEditRewritesItsOwnIndexAndMovesToTheEnd)
{
    ReadTwo();
    auto c = road.Controler();
    Contacts::ContactPtr zoe = contacts.front();
    Contacts::ContactPtr changed = Contacts::Contact::Create(*zoe);
    changed->GetName()->FullName = L"Zoé Martin-Roy";
    const std::wstring id = zoe->GetId();
    c->UpdateContact(road.Id(), zoe, changed);
    AwaitOneEvent();
    EXPECT_EQ(ContactControler::EVT_CONTACT_PROGRESS_END, road.events.Entries()[0].type);
    ASSERT_EQ(2u, contacts.size());
    EXPECT_EQ(changed.get(), contacts.back().get());
    const std::vector<std::string> writes = road.PhonebookWrites();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(0u, writes[0].find("AT+CPBW=" + kxtest::Utf8(id) + ",")) << writes[0];
    EXPECT_EQ("Zoé Martin-Roy", road.Phonebook()[std::stoi(kxtest::Utf8(id))].name);
    EXPECT_EQ(2u, road.Phonebook().size());
}

TEST_F(ContactControlerPtyTest, DeletingTwoContactsClearsBothIndexesInOneJob)
{
    ReadTwo();
    auto c = road.Controler();
    c->DeleteContacts(road.Id(), contacts);
    AwaitOneEvent();
    EXPECT_EQ(1u, road.events.Count(ContactControler::EVT_CONTACT_PROGRESS_END));
    EXPECT_TRUE(contacts.empty());
    EXPECT_TRUE(road.Phonebook().empty());
    auto cache = c->GetAdapter(road.Id());
    EXPECT_FALSE(cache->GetContactWithPhoneNumber(L"+33612345678"));
    EXPECT_FALSE(cache->GetContactWithPhoneNumber(L"0701020304"));
}

TEST_F(ContactControlerPtyTest, AFinishedDeleteSkipsAContactTheListNeverHeld)
{
    ReadTwo();
    auto c = road.Controler();
    Contacts::ContactPtr kept = contacts.back();
    c->DeleteContactFinish(c->GetAdapter(road.Id()), ContactList{contacts.front(), NewContact(L"Stranger", L"07")});
    AwaitOneEvent();
    EXPECT_EQ(1u, road.events.Count(ContactControler::EVT_CONTACT_PROGRESS_END));
    ASSERT_EQ(1u, contacts.size());
    EXPECT_EQ(kept.get(), contacts.front().get());
}

TEST_F(ContactControlerPtyTest, AWriteTheSimRefusesIsReportedAndChangesNothing)
{
    ReadTwo();
    road.sim.modem.WithState([](kxtest::ModemState& st) { st.phonebookRefusals[3] = 3; });
    auto c = road.Controler();
    c->AddContact(road.Id(), NewContact(L"Refused", L"0600000001"));
    AwaitOneEvent();
    ASSERT_EQ(ContactControler::EVT_CONTACT_PROGRESS_ERROR, road.events.Entries()[0].type);
    EXPECT_TRUE(Data::IsFailure(road.events.Entries()[0].error));
    EXPECT_EQ(2u, contacts.size());
    EXPECT_EQ(2u, road.Phonebook().size());
}

TEST_F(ContactControlerPtyTest, AFullPhonebookTakesNoFurtherContact)
{
    road.sim.modem.WithState([](kxtest::ModemState& st) {
        FillTwoEntries(st);
        st.phonebookLast = 3;
        st.phonebook[3] = kxtest::ModemState::Contact{"0633333333", 129, "Three"};
    });
    ASSERT_TRUE(road.Plug());
    auto c = road.Controler();
    EXPECT_TRUE(c->CanAddContact()) << "nothing read yet: the list is empty";
    c->SynchroContacts(road.Id());
    ASSERT_TRUE(road.events.WaitFor(1));
    EXPECT_FALSE(c->CanAddContact());
    c->GetContacts(road.Id(), contacts);
    c->DeleteContact(road.Id(), contacts.front());
    road.events.Clear();
    ASSERT_TRUE(road.events.WaitFor(1));
    EXPECT_TRUE(c->CanAddContact());
}

// A progress listener of the SIM adapter that holds the import at its
// first entry until the test opens the gate.
class HeldImport : public Data::IDataProgression<Contacts::Contact>
{
public:
    explicit HeldImport(devtest::Gate& gate) : m_Gate(gate) {}
    void OnProgress(unsigned int, unsigned int, unsigned int, Data::DataProgressionState&, const ItemPtr&) override
    {
        if (!m_bPassed.exchange(true))
            m_Gate.Pass();
    }

private:
    devtest::Gate& m_Gate;
    std::atomic<bool> m_bPassed{false};
};

TEST_F(ContactControlerPtyTest, OtherThreadsAreNotHeldWhileTheSimIsRead)
{
    road.sim.modem.WithState([](kxtest::ModemState& st) { FillTwoEntries(st); });
    ASSERT_TRUE(road.Plug());
    auto c = road.Controler();
    auto cache = c->GetAdapter(road.Id());
    ASSERT_TRUE(cache && cache->GetAdapter());
    devtest::Gate gate;
    gate.Close();
    Toolkit::smart_ptr<HeldImport> held(new HeldImport(gate));
    const auto listener = held.DynamicCast<Data::IDataProgression<Contacts::Contact>>();
    cache->GetAdapter()->AddListener(listener);
    std::future<void> reading;
    // Whatever fails below, the read gets through the gate and the adapter,
    // which outlives this test, forgets the listener that holds the gate.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        gate.Open();
        if (reading.valid())
            reading.wait();
        cache->GetAdapter()->RemoveListener(listener);
    });

    reading = std::async(std::launch::async, [&] { c->SynchroContacts(road.Id()); });
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    // The GUI thread asks, and the device thread reports a loss, meanwhile.
    std::future<bool> asked = std::async(std::launch::async, [&] {
        ContactList list;
        c->GetContacts(road.Id(), list);
        c->OnDeviceLost(*road.device);
        return c->IsContactsOK(road.Id());
    });
    const bool answered = asked.wait_for(kxtest::Patient(std::chrono::seconds(5))) == std::future_status::ready;
    gate.Open();
    reading.wait();
    ASSERT_TRUE(answered) << "the contacts lock was held for the whole SIM read";
    EXPECT_FALSE(asked.get());
    ASSERT_TRUE(road.events.WaitFor(1));
    EXPECT_TRUE(c->IsContactsOK(road.Id())) << "published once read";
}

TEST_F(ContactControlerPtyTest, AJobWhoseAdapterCannotStartIsReportedAsAFailure)
{
    EXPECT_EQ(Data::DataFailed, ContactControler::InitError(Data::DataCommandFailed));
    EXPECT_EQ(Data::DataNotAvailable, ContactControler::InitError(Data::DataNotAvailable));
    EXPECT_EQ(Data::DataNotInitialized, ContactControler::InitError(Data::DataNotInitialized));
}

} // namespace
