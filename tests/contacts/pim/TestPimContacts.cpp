// The PIM contacts plug-in of the tests, found by the Outlook pattern: an
// address book of two contacts, one with a photo, read by its import.
#include "contacts/ContactAdapter.h"
#include "toolkit/core/Export.h"

namespace {

// Serves a fixed import and answers every operation that would change the address book with
// DataNotAvailable.
class TestPimAdapter : public Contacts::ContactAdapter
{
public:
    Data::DataAdapterError DoImport(Items& out) override
    {
        // Whatever the caller's list held goes first, so a repeated import gives two contacts, not
        // four.
        out.clear();
        out.push_back(Make(L"Paula Pim", L"+33 6 12 34 56 78", true));
        out.push_back(Make(L"Nophoto Pim", L"0698765432", false));
        return Data::DataOk;
    }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoClear() override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataNotAvailable; }
    Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        // Has to follow the number of contacts DoImport makes.
        used = 2;
        total = 0;
        return Data::DataOk;
    }
    Data::DataAdapterError InitializeAdapter() override { return Data::DataOk; }

private:
    static Contacts::ContactPtr Make(const wchar_t* name, const wchar_t* number, bool photo)
    {
        Contacts::ContactPtr c = Contacts::Contact::Create();
        c->GetName()->FullName = name;
        c->GetTelephones()->Add(Contacts::Telephone::Create(TString<wchar_t>(number)));
        if (photo) {
            const unsigned char png[] = {0x89, 'P', 'N', 'G'};
            // The 4 is the size of the array above and has to change with it.
            c->GetPhoto()->SetBytes(Contacts::BytesPtr(new Toolkit::Bytes(png, 4)));
        }
        return c;
    }
};

} // namespace

// extern "C" keeps the exported name unmangled, so a loader can find the function by it.
extern "C" KX_EXPORT bool GetContactsAdapter(Contacts::ContactAdapterPtr& out, int& parameter)
{
    // Only parameter 0 yields an adapter; for any other value the function returns false and
    // leaves out as it was.
    if (parameter != 0)
        return false;
    out = Contacts::ContactAdapterPtr(new TestPimAdapter());
    return true;
}
