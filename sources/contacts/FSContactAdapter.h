// Contacts::FSContactAdapter: contacts kept in one file. An export replaces
// the file's content with the given contacts, an import reads them all
// back; nothing else is offered (no clear, delete, update or count). No
// part of the program makes one yet.
//
// File layout: count (32-bit, little-endian) | that many contact records
// (Contact.h). The count is the file's word only as far as records can be
// read: the import stops at the first record that cannot be read
// (0x10000003, keeping those before it). The export writes beside the file
// and puts its work in place only once everything was written, so a
// failure (0x10000002) or a cancel leaves the old file as it was.
//
// No lock: each operation runs on its caller's thread; one at a time.
#pragma once

#include "contacts/ContactAdapter.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/ISerialize.h"

namespace Contacts {

class KX_EXPORT FSContactAdapter : public ContactAdapter, public Toolkit::ISerialize
{
public:
    explicit FSContactAdapter(const TString<wchar_t>& path);
    virtual ~FSContactAdapter() {}

    virtual Data::DataAdapterError DoImport(Items& out);
    virtual Data::DataAdapterError DoExport(const Items& items);
    virtual Data::DataAdapterError DoClear();
    virtual Data::DataAdapterError DoClear(const Items& items);
    virtual Data::DataAdapterError DoUpdate(const UpdatePairs& pairs);
    virtual Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total);
    virtual Data::DataAdapterError InitializeAdapter();

    // The count: 0, or 0x10000002 when it cannot be written.
    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    // The count: 0, or 0x10000003 when it cannot be read.
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

    const TString<wchar_t>& GetPath() const { return m_strPath; }

private:
    TString<wchar_t> m_strPath;
    unsigned int m_uCount;
};

} // namespace Contacts
