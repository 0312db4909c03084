#include "contacts/FSContactAdapter.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/FSSerializer.h"

#include <cstdio>

namespace Contacts {

FSContactAdapter::FSContactAdapter(const TString<wchar_t>& path) : m_strPath(path), m_uCount(0) {}

Data::DataAdapterError FSContactAdapter::InitializeAdapter()
{
    return Data::DataOk;
}

uint32_t FSContactAdapter::Serialize(Toolkit::IStream& stream) const
{
    return Data::IsFailure(stream.Write(m_uCount)) ? Data::DataNotAvailable : Data::DataOk;
}

uint32_t FSContactAdapter::Deserialize(Toolkit::IStream& stream)
{
    unsigned int count = 0;
    if (Data::IsFailure(stream.Read(count)))
        return Data::DataCommandFailed;
    m_uCount = count;
    return Data::DataOk;
}

Data::DataAdapterError FSContactAdapter::DoExport(const Items& items)
{
    const TString<wchar_t> work = m_strPath + L".part";
    const std::string workFile = Toolkit::UTF8::ToUTF8(work);
    Data::DataProgressionState state = Data::ProgressSucceeded;
    bool written = true;
    {
        Toolkit::FSOutputSerializer file(work);
        m_uCount = static_cast<unsigned int>(items.size());
        if (Data::IsFailure(file.Serialize(*this))) {
            std::remove(workFile.c_str());
            KX_LOG_ERROR("Contacts file " << work << " cannot be written");
            return Data::DataCommandFailed;
        }
        SendProgressBegin();
        unsigned int position = 0;
        for (const ItemPtr& contact : items) {
            state = Data::ProgressRunning;
            if (!contact || Data::IsFailure(file.Serialize(*contact)))
                written = false;
            SendProgress(0, m_uCount, ++position, state, contact);
            if (state == Data::ProgressCancelAsked || !written)
                break;
        }
    }
    if (state != Data::ProgressCancelAsked && written &&
        std::rename(workFile.c_str(), Toolkit::UTF8::ToUTF8(m_strPath).c_str()) != 0)
        written = false;
    if (state == Data::ProgressCancelAsked || !written)
        std::remove(workFile.c_str());
    if (!written) {
        KX_LOG_ERROR("Contacts file " << m_strPath << " not replaced: a contact could not be written");
        SendProgressEnd(Data::ProgressFailed);
        return Data::DataNotAvailable;
    }
    SendProgressEnd(state);
    return state == Data::ProgressCancelAsked ? Data::DataCancelled : Data::DataOk;
}

Data::DataAdapterError FSContactAdapter::DoImport(Items& out)
{
    Toolkit::FSInputSerializer file(m_strPath);
    Data::DataProgressionState state = Data::ProgressSucceeded;
    out.clear();
    if (Data::IsFailure(file.Deserialize(*this)))
        return Data::DataCommandFailed;
    SendProgressBegin();
    // Records are read while they can be: a count the records do not back
    // (a cut or damaged file) ends at the first one that fails.
    for (unsigned int read = 0; read < m_uCount; ++read) {
        ContactPtr contact = Contact::Create();
        state = Data::ProgressRunning;
        if (Data::IsFailure(file.Deserialize(*contact))) {
            KX_LOG_ERROR("Contacts file " << m_strPath << ": record " << read + 1 << " of " << m_uCount
                                          << " cannot be read; " << read << " kept");
            state = Data::ProgressFailed;
            SendProgressError(Data::DataCommandFailed, state, contact);
            SendProgressEnd(Data::ProgressFailed);
            return Data::DataCommandFailed;
        }
        SendProgress(0, m_uCount, read + 1, state, contact);
        out.push_back(contact);
        if (state == Data::ProgressCancelAsked)
            break;
    }
    SendProgressEnd(state);
    return state == Data::ProgressCancelAsked ? Data::DataCancelled : Data::DataOk;
}

Data::DataAdapterError FSContactAdapter::DoClear()
{
    return Data::DataNotAvailable;
}

Data::DataAdapterError FSContactAdapter::DoClear(const Items&)
{
    return Data::DataNotAvailable;
}

Data::DataAdapterError FSContactAdapter::DoUpdate(const UpdatePairs&)
{
    return Data::DataNotAvailable;
}

Data::DataAdapterError FSContactAdapter::DoGetDataCount(unsigned long long& used, unsigned long long& total)
{
    used = 0;
    total = 0;
    return Data::DataNotAvailable;
}

} // namespace Contacts
