// Target phonebook_jobs: the SIM phonebook plug-in's jobs reading the
// phonebook's shape (+CPBR=?), its count (+CPBS?) and every entry, whole
// reply lines, on the contacts test models of the sample database, "KX-PB"
// (the range read) and "KX-PB-ONE" (one index at a time). The memory and
// character set selections are answered OK; every other command takes the
// next answer of the input (cut at NUL bytes, as FuzzModem.h), the three
// jobs one after the other on one modem.
// Properties: a shape taken is an index range the jobs may walk (not
// inverted, within a 16-bit index, at most c_uMaxPhonebookEntries
// entries); a shape refused leaves the limits as they were; a count that
// failed leaves its numbers as they were; an entry read has a decimal id
// marked used in the adapter, one or two numbers and at most one e-mail;
// one index at a time reads no more entries than the range holds.
#include "contacts/DeviceSimContactsAdapterLib/ATContactsImport.h"
#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"
#include "fuzz/FuzzModem.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace Contacts;

namespace {

// An adapter without a device: the jobs reach it only for their texts,
// the ids in use and progress nobody listens to.
class Adapter : public DeviceContactAdapter
{
public:
    Adapter() : DeviceContactAdapter(Devices::DevicePtr()) {}
    Data::DataAdapterError DoImport(Items&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoClear() override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoGetDataCount(unsigned long long&, unsigned long long&) override
    {
        return Data::DataNotAvailable;
    }
    Data::DataAdapterError InitializeAdapter() override { return Data::DataNotAvailable; }
};

template <class Job>
void Run(Job& job, const Toolkit::smart_ptr<kxfuzz::AnswersTransport>& modem)
{
    job.GetProtocol()->lowerChannel = modem;
    job.DoOperation();
}

bool IsDecimal(const TString<wchar_t>& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}

void ReadPhonebook(const wchar_t* modelName, bool oneAtATime, const std::string& input)
{
    const Devices::Parameters& model = kxfuzz::SampleModel(modelName);
    KX_FUZZ_CHECK(model.GetContactsSettings().m_bSingleContactRetrieval == oneAtATime);
    // The selections of memory and character set are answered OK, the rest from the input.
    Toolkit::smart_ptr<kxfuzz::AnswersTransport> modem(new kxfuzz::AnswersTransport(input, {"AT+CPBS=", "AT+CSCS="}));
    Adapter adapter;
    ATContactsCaps caps;

    ATContactsInit init(model, adapter, caps, true);
    Run(init, modem);
    if (init.GetResult() == Data::DataOk) {
        KX_FUZZ_CHECK(caps.minindex <= caps.maxindex && caps.maxindex <= c_uMaxPhonebookIndex);
        KX_FUZZ_CHECK(caps.maxindex - caps.minindex < c_uMaxPhonebookEntries);
    } else {
        KX_FUZZ_CHECK(caps.minindex == 0 && caps.maxindex == 0 && caps.maxnumlen == 0 && caps.maxnamelen == 0);
    }

    const unsigned long long unset = 0x5A5A5A5A5A5AULL;
    unsigned long long used = unset, total = unset;
    ATContactsCount count(used, total, model, adapter, caps, true);
    Run(count, modem);
    if (count.GetResult() != Data::DataOk)
        KX_FUZZ_CHECK(used == unset && total == unset);

    ATContactsImport::Contacts contacts;
    ATContactsImport import(contacts, model, adapter, caps, true);
    Run(import, modem);
    for (const ContactPtr& contact : contacts) {
        KX_FUZZ_CHECK(IsDecimal(contact->GetId()) && adapter.IsIdUsed(contact->GetId()));
        const size_t numbers = contact->GetTelephones()->GetList().size();
        KX_FUZZ_CHECK(numbers == 1 || numbers == 2);
        KX_FUZZ_CHECK(contact->GetEMails()->GetList().size() <= 1);
    }
    if (oneAtATime)
        KX_FUZZ_CHECK(contacts.size() <= static_cast<size_t>(caps.maxindex - caps.minindex) + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::SampleModel(L"KX-PB");
    kxfuzz::SampleModel(L"KX-PB-ONE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadPhonebook(L"KX-PB", false, input);
    ReadPhonebook(L"KX-PB-ONE", true, input);
    return 0;
}
