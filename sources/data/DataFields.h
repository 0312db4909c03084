// DataFields<T>: a serialisable list of fields of one kind (a contact's
// telephone numbers, e-mail addresses...), in insertion order, never holding
// an empty pointer. Stream layout: the item count (32-bit), then each item
// in its kind's own layout. T is a DataField with a static T::Create()
// returning a new default item. Used by one thread at a time.
#pragma once

#include "data/DataAdapterTypes.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/data/ISerialize.h"

#include <cstdint>
#include <vector>

namespace Data {

template <class T>
class DataFields : public Toolkit::ISerialize
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;
    typedef std::vector<ItemPtr> List;

    DataFields() {}
    virtual ~DataFields() { m_List.clear(); }

    // 0; 0x10000002 when the count could not be written; 0x10000000 at the
    // first item that failed (those before it are written).
    virtual uint32_t Serialize(Toolkit::IStream& stream) const
    {
        if (IsFailure(stream.Write(static_cast<unsigned int>(m_List.size()))))
            return DataNotAvailable;
        for (const ItemPtr& item : m_List)
            if (IsFailure(item->Serialize(stream)))
                return DataFailed;
        return DataOk;
    }

    // Appends what it reads. 0; 0x10000003 when the count could not be
    // read; 0x10000000 at the first item that failed (dropped; those read
    // before it stay). The count is the stream's word: a count larger than
    // what follows ends at the first item that cannot be read.
    virtual uint32_t Deserialize(Toolkit::IStream& stream)
    {
        unsigned int count = 0;
        if (IsFailure(stream.Read(count)))
            return DataCommandFailed;
        for (unsigned int i = 0; i < count; ++i) {
            ItemPtr item = T::Create();
            if (!item || IsFailure(item->Deserialize(stream)))
                return DataFailed;
            m_List.push_back(item);
        }
        return DataOk;
    }

    List& GetList() { return m_List; }
    const List& GetList() const { return m_List; }

    // Appends a copy of the pointer (no duplicate check); an empty pointer
    // is not kept.
    bool Add(const ItemPtr& item)
    {
        if (item)
            m_List.push_back(item);
        return true;
    }

    // Erases the first entry holding the same object (identity, not
    // equality); false when there is none.
    bool Remove(const ItemPtr& item)
    {
        for (typename List::iterator it = m_List.begin(); it != m_List.end(); ++it) {
            if (it->get() == item.get()) {
                m_List.erase(it);
                return true;
            }
        }
        return false;
    }

private:
    List m_List;
};

} // namespace Data
