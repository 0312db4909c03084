#include "toolkit/data/ArchiveZip.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace Toolkit {

namespace {

// Extraction never writes more than this for one entry, whatever it says.
const unsigned long long c_ullMaxEntrySize = 4ull << 30;
const size_t c_uChunk = 64 * 1024;

TString<wchar_t> ToT(const wxString& s)
{
    return TString<wchar_t>(s.ToStdWstring());
}

wxString ToWx(const TString<wchar_t>& s)
{
    return wxString(s.c_str(), s.size());
}

// The last component of a path ("" when it ends with a separator).
TString<wchar_t> LastComponent(const TString<wchar_t>& path)
{
    const size_t slash = path.find_last_of(L'/');
    return slash == TString<wchar_t>::npos ? path : TString<wchar_t>(path.substr(slash + 1));
}

// The last component without its extension.
TString<wchar_t> BaseName(const TString<wchar_t>& path)
{
    const TString<wchar_t> last = LastComponent(path);
    const size_t dot = last.find_last_of(L'.');
    return dot == TString<wchar_t>::npos || dot == 0 ? last : TString<wchar_t>(last.substr(0, dot));
}

// `b` alone when `a` is empty, never a doubled separator.
TString<wchar_t> Join(const TString<wchar_t>& a, const TString<wchar_t>& b)
{
    if (a.empty())
        return b;
    if (a[a.size() - 1] == L'/')
        return a + b;
    return a + L"/" + b;
}

// The folder's visible files or subfolders, sorted; false when it cannot
// be read.
bool List(const TString<wchar_t>& folder, int flags, std::vector<TString<wchar_t>>& names)
{
    names.clear();
    wxLogNull quiet;
    wxDir dir;
    if (!dir.Open(ToWx(folder)))
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, flags); more; more = dir.GetNext(&name))
        names.push_back(ToT(name));
    std::sort(names.begin(), names.end());
    return true;
}

// The name of the entry whose local header is at `offset`, as stored.
bool ReadStoredName(const TString<wchar_t>& archive, wxFileOffset offset, std::string& name)
{
    wxLogNull quiet;
    wxFile file;
    if (offset < 0 || !file.Open(ToWx(archive), wxFile::read) || file.Seek(offset) != offset)
        return false;
    unsigned char header[30];
    if (file.Read(header, sizeof header) != static_cast<ssize_t>(sizeof header))
        return false;
    if (header[0] != 'P' || header[1] != 'K' || header[2] != 3 || header[3] != 4)
        return false;
    const size_t length = static_cast<size_t>(header[26]) | static_cast<size_t>(header[27]) << 8;
    name.resize(length);
    return length == 0 || file.Read(&name[0], length) == static_cast<ssize_t>(length);
}

} // namespace

ArchiveZip::ArchiveZip() {}

ArchiveZip::~ArchiveZip()
{
    Close();
}

void ArchiveZip::Open(const TString<wchar_t>& path, bool read)
{
    if (!m_Input.IsNull() || !m_Output.IsNull())
        Close();
    // A file that does not open leaves a stream that is not OK; the calls
    // that follow report it.
    wxLogNull quiet;
    m_Path = path;
    if (read) {
        // "e": close-on-exec, as every descriptor of the toolkit.
        wxFFileInputStream* file = new wxFFileInputStream(ToWx(path), wxS("rbe"));
        m_Input = smart_ptr<ZipInputStream, smart_ptr_policy>(
            new ZipInputStream(new wxZipInputStream(file, wxConvLocal)));
    } else {
        wxFFileOutputStream* file = new wxFFileOutputStream(ToWx(path), wxS("w+be"));
        m_Output = smart_ptr<ZipOutputStream, smart_ptr_policy>(
            new ZipOutputStream(new wxZipOutputStream(file, -1, wxConvLocal)));
    }
}

void ArchiveZip::Close()
{
    m_Path.clear();
    m_Input = smart_ptr<ZipInputStream, smart_ptr_policy>();
    // Destroying the last holder of the writer finishes the archive.
    m_Output = smart_ptr<ZipOutputStream, smart_ptr_policy>();
}

int ArchiveZip::EntriesList(EntryList& entries, const TString<wchar_t>& filter,
                            ArchiveEntriesFlags::ArchiveEntriesType type)
{
    entries.clear();
    if (m_Input.IsNull() || !m_Input->IsOk()) {
        KX_LOG_ERROR("  archive is not valid! ");
        return -1;
    }
    if (!m_Input->CanRead()) {
        KX_LOG_ERROR("  archive format can't be read! ");
        return -1;
    }
    TString<wchar_t> prefix;
    const bool everything = filter.empty() || filter == L"*.*";
    if (!everything) {
        const size_t star = filter.find_last_of(L'*');
        prefix = star == TString<wchar_t>::npos ? filter : TString<wchar_t>(filter.substr(0, star));
    }
    wxZipInputStream* zip = m_Input->GetZipStream();
    wxLogNull quiet;
    for (wxZipEntry* raw = zip->GetNextEntry(); raw; raw = zip->GetNextEntry()) {
        const wxZipEntry& e = *raw;
        const TString<wchar_t> key = ToT(e.GetName(wxPATH_NATIVE));
        bool keep = true;
        if (type != ArchiveEntriesFlags::FilesAndFolders) {
            if (!e.IsDir() && (type & ArchiveEntriesFlags::Folders))
                keep = false;
            if (e.IsDir() && (type & ArchiveEntriesFlags::Files))
                keep = false;
        }
        if (keep && !everything)
            keep = key.size() >= prefix.size() && TString<wchar_t>(key.substr(0, prefix.size())).compareNoCase(prefix) == 0;
        if (keep && entries.find(key) == entries.end())
            entries.insert(std::make_pair(key, EntryPtr(new ArchiveZipEntry(e))));
        delete raw;
    }
    // A damaged archive is no empty archive.
    if (zip->GetLastError() == wxSTREAM_READ_ERROR) {
        KX_LOG_ERROR("  archive format can't be read! ");
        entries.clear();
        return -1;
    }
    return static_cast<int>(entries.size());
}

smart_ptr<ZipInputStream, smart_ptr_policy> ArchiveZip::GetZipInputStream(EntryPtr entry)
{
    if (m_Input.IsNull() || entry.IsNull())
        return smart_ptr<ZipInputStream, smart_ptr_policy>();
    m_Input->GetZipStream()->OpenEntry(*entry);
    return m_Input;
}

bool ArchiveZip::IsSafeEntryName(const TString<wchar_t>& name)
{
    if (name.empty() || name[0] == L'/' || name[0] == L'\\')
        return false;
    if (name.size() >= 2 && name[1] == L':')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(L"/\\", start);
        if (end == TString<wchar_t>::npos)
            end = name.size();
        if (name.compare(start, end - start, L"..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ArchiveZip::UnZip(EntryPtr entry, TString<wchar_t>& path)
{
    if (m_Input.IsNull() || entry.IsNull())
        return false;
    // The reader drops a leading "/" from names; the name as stored tells.
    const TString<wchar_t> name = ToT(entry->GetInternalName());
    std::string stored;
    const bool storedKnown = ReadStoredName(m_Path, entry->GetOffset(), stored);
    if (!IsSafeEntryName(name) || !IsSafeEntryName(ToT(entry->GetName(wxPATH_UNIX))) ||
        (storedKnown && !IsSafeEntryName(TString<wchar_t>(stored.begin(), stored.end())))) {
        KX_LOG_ERROR("Refusing zip entry outside the target folder : " << name);
        return false;
    }
    wxLogNull quiet;
    wxZipInputStream* zip = m_Input->GetZipStream();
    if (!zip->OpenEntry(*entry))
        return false;

    bool ok = false;
    {
        wxFileOutputStream out(ToWx(path));
        if (out.IsOk())
            detail::SetCloseOnExec(out.GetFile()->fd());
        if (out.IsOk() && zip->IsOk()) {
            const wxFileOffset declared = entry->GetSize();
            const unsigned long long limit =
                declared >= 0 && static_cast<unsigned long long>(declared) < c_ullMaxEntrySize
                    ? static_cast<unsigned long long>(declared)
                    : c_ullMaxEntrySize;
            std::vector<unsigned char> buffer(c_uChunk);
            unsigned long long total = 0;
            ok = true;
            for (;;) {
                zip->Read(buffer.data(), buffer.size());
                const size_t n = zip->LastRead();
                if (n == 0)
                    break;
                total += n;
                if (total > limit) {
                    KX_LOG_ERROR("Zip entry larger than it declares : " << name);
                    ok = false;
                    break;
                }
                if (!out.WriteAll(buffer.data(), n)) {
                    ok = false;
                    break;
                }
            }
            // The reader checks size and CRC at the end of the entry.
            if (ok && zip->GetLastError() != wxSTREAM_EOF && zip->GetLastError() != wxSTREAM_NO_ERROR)
                ok = false;
            if (ok && declared >= 0 && total != static_cast<unsigned long long>(declared))
                ok = false;
            if (ok && !out.Close())
                ok = false;
        }
    }
    zip->CloseEntry();
    if (!ok) {
        // Leave no partial content behind.
        wxFile truncate;
        truncate.Open(ToWx(path), wxFile::write);
    }
    return ok;
}

bool ArchiveZip::AddFile(const TString<wchar_t>& file, const TString<wchar_t>& name)
{
    if (m_Output.IsNull() || !m_Output->IsOk() || file.empty())
        return false;
    wxLogNull quiet;
    wxFFileInputStream input(ToWx(file), wxS("rbe"));
    if (!input.IsOk()) {
        KX_LOG_WARNING("Unable to read " << file);
        return false;
    }
    const TString<wchar_t> entryName = name.empty() ? LastComponent(file) : name;
    wxZipOutputStream* zip = m_Output->GetZipStream();
    if (!zip->PutNextEntry(ToWx(entryName), wxDateTime::Now(), wxInvalidOffset)) {
        KX_LOG_WARNING("Unable to create entry");
        return false;
    }
    zip->Write(input);
    // A read error part-way, or a write error, is no success.
    if (input.GetLastError() == wxSTREAM_READ_ERROR || !zip->IsOk()) {
        KX_LOG_WARNING("Unable to copy " << file);
        return false;
    }
    return zip->CloseEntry();
}

bool ArchiveZip::AddFolder(const TString<wchar_t>& folder, const TString<wchar_t>& name, bool recursive)
{
    if (m_Output.IsNull() || !m_Output->IsOk())
        return false;
    std::vector<std::pair<unsigned long long, unsigned long long>> open;
    return AddFolder(folder, name.empty() ? BaseName(folder) : name, recursive, open);
}

bool ArchiveZip::AddFolder(const TString<wchar_t>& folder, const TString<wchar_t>& prefix, bool recursive,
                           std::vector<std::pair<unsigned long long, unsigned long long>>& open)
{
    // A folder that is already being added further up (a link back up the
    // tree) is not entered again.
    struct stat st;
    if (stat(UTF8::ToUTF8(folder).c_str(), &st) != 0) {
        KX_LOG_WARNING("Unable to read " << folder);
        return false;
    }
    const std::pair<unsigned long long, unsigned long long> id(st.st_dev, st.st_ino);
    if (std::find(open.begin(), open.end(), id) != open.end())
        return true;
    open.push_back(id);

    bool ok = true;
    std::vector<TString<wchar_t>> names;
    if (!List(folder, wxDIR_FILES, names)) {
        KX_LOG_WARNING("Unable to read " << folder);
        ok = false;
    }
    for (const TString<wchar_t>& file : names)
        if (!AddFile(Join(folder, file), Join(prefix, file)))
            ok = false;
    if (recursive && List(folder, wxDIR_DIRS, names))
        for (const TString<wchar_t>& sub : names)
            if (!AddFolder(Join(folder, sub), Join(prefix, sub), true, open))
                ok = false;
    open.pop_back();
    return ok;
}

} // namespace Toolkit
