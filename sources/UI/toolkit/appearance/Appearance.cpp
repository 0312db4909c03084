/*
 * Finds the appearance packs, selects one and serves its pictures and descriptions from a zip
 * archive or a plain folder. Init lists and sorts the packs and hands the chosen index to
 * InitFromPack, which sets the path and the archive flag that later reads depend on. A picture
 * missing from GetGraphic's cache goes through LoadGraphic and ReadGraphic to DecodePng, and
 * StoreGraphic then keeps it; LoadGraphics fills the same cache in bulk. Names are checked before
 * a path is built from them, and picture dimensions before the decoder runs.
 */
#include "UI/toolkit/appearance/Appearance.h"

#include "UI/toolkit/appearance/PackEntry.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/data/FSStream.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>

namespace UIKit {

Toolkit::smart_ptr<Appearance, Toolkit::smart_ptr_policy>* Appearance::s_pInstance = nullptr;
TString<wchar_t> Appearance::CmdLine_OptionAppearance;
TString<wchar_t> Appearance::CmdLine_OptionCulture;

namespace {

const TString<wchar_t> c_strGraphicsFolder(L"graphics");
const TString<wchar_t> c_strDescriptionExtension(L".xml");

TString<wchar_t> AppearancesFolder()
{
    if (auto paths = Toolkit::Instance<Toolkit::PathManager>())
        return paths->m_strAppearancesPath;
    return TString<wchar_t>();
}

// PNG stores its numbers with the highest byte first: 0, 0, 1, 0 gives 256. Each byte is widened
// to unsigned before the shift, so a first byte of 128 or more does not run into the sign bit.
unsigned int BigEndian32(const unsigned char* p)
{
    return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
           (static_cast<unsigned int>(p[2]) << 8) | static_cast<unsigned int>(p[3]);
}

// What wxImage holds for the pixels: three colour bytes each, plus one in a separate plane when
// there is alpha. 100x50 counts 15000 bytes without alpha and 20000 with it.
unsigned long long DecodedBytes(const wxImage& image)
{
    const unsigned long long pixels =
        static_cast<unsigned long long>(image.GetWidth()) * static_cast<unsigned long long>(image.GetHeight());
    return pixels * (image.HasAlpha() ? 4 : 3);
}

wxImage BlankImage()
{
    wxImage blank(128, 128, true);
    return blank;
}

} // namespace

// Multiplies by 5 and adds the next character: "ab" gives 97 * 5 + 98 = 583. Hashing stops at a
// zero character, so keys that differ only behind one get the same value. The signed char cast
// keeps the result the same where plain char is unsigned.
size_t strptrhash::operator()(const TString<char>& key) const
{
    size_t h = 0;
    for (char c : key) {
        if (c == 0)
            break;
        h = h * 5 + static_cast<size_t>(static_cast<long>(static_cast<signed char>(c)));
    }
    return h;
}

// Orders by character code, not by language or without case: "Blue.ar" comes before "blue.ar" (66
// < 98). A name that begins another goes first, and equal names give false, as std::sort requires.
// Pack indexes follow from this order.
bool list_sort_ascendant(const TString<wchar_t>& a, const TString<wchar_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned long>(a[i]) < static_cast<unsigned long>(b[i]);
    return a.size() < b.size();
}

// Shared by ReadGraphic and ReadDescriptor for archive packs. Forget and Find expect the lock to
// be held already; Read takes it for them.
struct Appearance::PackEntries
{
    std::mutex lock;
    // The listing and the pack file it was read from, by path, size and
    // modification time (size -1: nothing listed): a pack replaced on disk
    // is listed again.
    Toolkit::ArchiveZip::EntryList files;
    TString<wchar_t> path;
    off_t size = -1;
    timespec modified = {};
    // The pack stays open while its listing holds: opening it again for
    // each read meant finding its directory again for every picture and
    // description.
    Toolkit::ArchiveZip zip;

    // Reads the one file entry whose name begins, without regard to case,
    // with `name`, as a listing filtered by that name finds it. False when
    // none or several do, or the archive cannot be listed or read.
    bool Read(const TString<wchar_t>& pack, const TString<wchar_t>& name, std::vector<unsigned char>& bytes)
    {
        // Held through lookup and unpacking, because another reader could otherwise close the
        // archive or replace the listing while the entry is still being read.
        std::lock_guard<std::mutex> hold(lock);
        bytes.clear();
        const Toolkit::ArchiveZip::EntryPtr entry = Find(pack, name);
        if (entry.IsNull())
            return false;
        if (internal::ReadZipEntry(zip, entry, bytes))
            return true;
        // A stream left in error is not read from again.
        Forget();
        return false;
    }

private:
    void Forget()
    {
        // Size -1 alone marks the listing as void, so the old path and time may stay behind.
        size = -1;
        files.clear();
        zip.Close();
    }

    Toolkit::ArchiveZip::EntryPtr Find(const TString<wchar_t>& pack, const TString<wchar_t>& name)
    {
        struct stat st;
        const bool known = ::stat(Toolkit::UTF8::ToUTF8(pack).c_str(), &st) == 0;
        // The nanoseconds matter: a pack rewritten within the same second and with the same size
        // would otherwise pass for the old one.
        if (!known || size < 0 || pack != path || st.st_size != size || st.st_mtim.tv_sec != modified.tv_sec ||
            st.st_mtim.tv_nsec != modified.tv_nsec) {
            Forget();
            zip.Open(pack, true);
            if (zip.EntriesList(files, L"", Toolkit::ArchiveEntriesFlags::Files) < 0) {
                Forget();
                return Toolkit::ArchiveZip::EntryPtr();
            }
            // A pack that cannot be stated is listed again on the next read.
            if (known) {
                path = pack;
                size = st.st_size;
                modified = st.st_mtim;
            }
        }
        Toolkit::ArchiveZip::EntryPtr found;
        for (Toolkit::ArchiveZip::EntryList::const_iterator it = files.begin(); it != files.end(); ++it) {
            // The length test comes first, so that a shorter entry name cannot match. "main.xml"
            // finds "Main.xml", but it would also match "main.xml.bak".
            if (it->first.size() < name.size() ||
                TString<wchar_t>(it->first.substr(0, name.size())).compareNoCase(name) != 0)
                continue;
            // A second match makes the name ambiguous, so nothing is returned rather than
            // whichever entry comes first.
            if (!found.IsNull())
                return Toolkit::ArchiveZip::EntryPtr();
            found = it->second;
        }
        return found;
    }
};

Appearance::Appearance()
    : m_uGraphicsBytes(0), m_bPackIsArchive(false), m_pPackEntries(new PackEntries), m_mapStrings(100), m_nPackIndex(-1), m_strPreferencesName("Appearance"),
      m_strPreferencesKey("Culture")
{
    m_vecCulturesPreferedOrder.push_back(L"en");
    m_vecCulturesPreferedOrder.push_back(L"es");
    m_vecCulturesPreferedOrder.push_back(L"fr");
    // DecodePng depends on this handler, since LoadFile fails for a type without one. wxImage owns
    // the handler it is given, and the test avoids adding another when the program has already
    // registered one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

Appearance::~Appearance()
{
    m_vecCulturesPreferedOrder.clear();
}

// A zero character would end the name early wherever it is passed on as a C string, so the file
// opened would not be the one that was checked. The remaining rules are those for archive entry
// names.
bool Appearance::IsSafePackName(const TString<wchar_t>& name)
{
    if (name.find(L'\0') != TString<wchar_t>::npos)
        return false;
    return Toolkit::ArchiveZip::IsSafeEntryName(name);
}

bool Appearance::Init()
{
    KX_LOG_INFO("Appearances are initializing ...");
    // Dropping the earlier packs and cultures first lets Init run again without mixing two
    // listings.
    m_vecPacks.clear();
    m_nPackIndex = -1;
    m_spCurrentCulture = CulturePtr();
    m_vecCultures.clear();

    BuildPreferedOrder();

    const TString<wchar_t> folder = AppearancesFolder();
    std::vector<TString<wchar_t>> names;
    Toolkit::Directory::EnumFilePaths(names, folder, L"*.ar");
    if (names.empty()) {
        KX_LOG_ERROR("No appearance pack found under <" << folder << ">");
        return false;
    }
    std::sort(names.begin(), names.end(), list_sort_ascendant);

    // The first pack in sort order is the default and stays selected when no name matches the
    // command-line option.
    m_nPackIndex = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        m_vecPacks.push_back(names[i]);
        // Cuts the three characters of ".ar": "Blue.ar" becomes "Blue", which matches the option
        // "blue". The loop does not stop at a match, so of two names differing only in case the
        // later one wins.
        const TString<wchar_t> stem(names[i].substr(0, names[i].size() >= 3 ? names[i].size() - 3 : 0));
        if (stem.compareNoCase(CmdLine_OptionAppearance) == 0)
            m_nPackIndex = static_cast<int>(i);
    }
    KX_LOG_INFO("Selected appareance pack is #" << m_nPackIndex << " .");
    return InitFromPack(static_cast<unsigned int>(m_nPackIndex));
}

// Also the way to switch to another listed pack by index. False means that the index is out of
// range, the pack is gone from disk, or it defines no cultures.
bool Appearance::InitFromPack(unsigned int index)
{
    if (index >= m_vecPacks.size()) {
        KX_LOG_ERROR("The pack index <" << index << "> is not in the current valid range!");
        m_nPackIndex = -1;
        return false;
    }
    m_nPackIndex = static_cast<int>(index);
    Toolkit::PathManager::AppendPath(m_strPackPath, AppearancesFolder(), m_vecPacks[index]);

    // A pack may be a zip file or a folder of the same name; the flag set here decides how
    // ReadGraphic and ReadDescriptor fetch their bytes.
    if (Toolkit::PathManager::FileExists(m_strPackPath)) {
        m_bPackIsArchive = true;
    } else if (Toolkit::PathManager::DirExists(m_strPackPath)) {
        m_bPackIsArchive = false;
    } else {
        KX_LOG_ERROR("The pack <" << m_strPackPath << "> does'nt exist!");
        m_strPackPath.clear();
        return false;
    }

    // Comes after the path and the flag are set, because pack reads take both from the members.
    LoadCulturesList();
    if (m_vecCultures.empty()) {
        KX_LOG_ERROR("No languages definitions for appearance pack <" << m_strPackPath << ">");
        return false;
    }
    UseDefaultCulture();
    return true;
}

wxImage Appearance::GetGraphic(const TString<wchar_t>& name)
{
    std::map<TString<wchar_t>, wxImage>::const_iterator it = m_mapGraphics.find(name);
    if (it != m_mapGraphics.end())
        return it->second;
    return LoadGraphic(name);
}

// A picture that cannot be read gives a black 128x128 image, so callers still get something to
// draw. That image is not stored, so the next request tries the pack again.
wxImage Appearance::LoadGraphic(const TString<wchar_t>& name)
{
    wxImage image;
    if (!ReadGraphic(name, image))
        return BlankImage();
    StoreGraphic(name, image);
    return image;
}

// Keeps m_uGraphicsBytes equal to the sum of DecodedBytes over the cache; DecodePng's bound relies
// on it. A replaced picture must therefore be subtracted before it is overwritten, and a picture
// put into the map by another route would upset the count.
void Appearance::StoreGraphic(const TString<wchar_t>& name, const wxImage& image)
{
    std::map<TString<wchar_t>, wxImage>::iterator it = m_mapGraphics.find(name);
    if (it != m_mapGraphics.end()) {
        m_uGraphicsBytes -= DecodedBytes(it->second);
        it->second = image;
    } else {
        m_mapGraphics[name] = image;
    }
    m_uGraphicsBytes += DecodedBytes(image);
}

bool Appearance::ReadGraphic(const TString<wchar_t>& name, wxImage& image) const
{
    if (!IsSafePackName(name)) {
        KX_LOG_ERROR("Refusing graphic name outside the pack : " << name);
        return false;
    }
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, c_strGraphicsFolder, name);
    std::vector<unsigned char> bytes;
    if (m_bPackIsArchive) {
        if (!m_pPackEntries->Read(m_strPackPath, path, bytes))
            return false;
    } else {
        TString<wchar_t> file;
        Toolkit::PathManager::AppendPath(file, m_strPackPath, path);
        if (!ReadPackFile(file, bytes))
            return false;
    }
    wxImage decoded;
    // Passes the bytes already held under this name, as the new picture will take the old one's
    // place.
    if (!DecodePng(bytes, name, decoded, HeldBytes(name)))
        return false;
    image = decoded.Copy();
    return true;
}

// Returns the number of entries listed, not of pictures stored: an entry that fails to unpack or
// decode is skipped but still counted. A folder pack gives -1, and its pictures are then read one
// by one through GetGraphic.
int Appearance::LoadGraphics(const TString<wchar_t>& pattern)
{
    if (!m_bPackIsArchive)
        return -1;
    if (!IsSafePackName(pattern)) {
        KX_LOG_ERROR("Refusing graphic name outside the pack : " << pattern);
        return 0;
    }
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, c_strGraphicsFolder, pattern);
    // Uses an archive object of its own, so the listing and the open pack in m_pPackEntries are
    // left alone.
    Toolkit::ArchiveZip zip;
    zip.Open(m_strPackPath, true);
    Toolkit::ArchiveZip::EntryList entries;
    const int count = zip.EntriesList(entries, path, Toolkit::ArchiveEntriesFlags::Files);
    for (Toolkit::ArchiveZip::EntryList::const_iterator it = entries.begin(); it != entries.end(); ++it) {
        std::vector<unsigned char> bytes;
        if (!internal::ReadZipEntry(zip, it->second, bytes))
            continue;
        // The cache key is the part behind the last slash: "graphics/ok.png" is kept as "ok.png",
        // the name GetGraphic is asked for.
        const size_t slash = it->first.find_last_of(L'/');
        const TString<wchar_t> fileName(slash == TString<wchar_t>::npos ? it->first : TString<wchar_t>(it->first.substr(slash + 1)));
        wxImage image;
        if (DecodePng(bytes, it->first, image, HeldBytes(fileName)))
            StoreGraphic(fileName, image);
    }
    zip.Close();
    return count;
}

bool Appearance::ReadDescriptor(const TString<wchar_t>& name, std::vector<unsigned char>& bytes)
{
    if (!IsSafePackName(name)) {
        KX_LOG_ERROR("Refusing description name outside the pack : " << name);
        return false;
    }
    const TString<wchar_t> entryName = name + c_strDescriptionExtension;
    if (m_bPackIsArchive) {
        std::vector<unsigned char> content;
        // An entry past the bound is refused as a whole.
        if (!m_pPackEntries->Read(m_strPackPath, entryName, content))
            return false;
        bytes.insert(bytes.end(), content.begin(), content.end());
        return true;
    }
    TString<wchar_t> file;
    Toolkit::PathManager::AppendPath(file, m_strPackPath, entryName);
    std::vector<unsigned char> content;
    if (!ReadPackFile(file, content) || content.empty())
        return false;
    // One byte more than the file holds, for a closing zero: a file of 10 bytes gives 11, the last
    // being 0.
    bytes.resize(content.size() + 1);
    std::copy(content.begin(), content.end(), bytes.begin());
    bytes.back() = 0;
    return true;
}

bool Appearance::ReadPackFile(const TString<wchar_t>& path, std::vector<unsigned char>& bytes) const
{
    bytes.clear();
    Toolkit::FSStream file(path, Toolkit::FSStream::read);
    if (!file.IsOpened())
        return false;
    const unsigned long long length = file.Length();
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (length > c_uMaxEntrySize) {
        KX_LOG_ERROR("Refusing pack file larger than " << static_cast<unsigned long long>(c_uMaxEntrySize)
                                                       << " bytes : " << path);
        return false;
    }
    // An empty file counts as read; ReadDescriptor and DecodePng each turn the empty result into a
    // failure.
    if (length == 0)
        return true;
    bytes.resize(static_cast<size_t>(length));
    // A result other than 0 is taken as a failure, and the partly filled buffer is emptied.
    if (file.Read(bytes.data(), static_cast<unsigned int>(length)) != 0) {
        bytes.clear();
        return false;
    }
    return true;
}

unsigned long long Appearance::HeldBytes(const TString<wchar_t>& name) const
{
    std::map<TString<wchar_t>, wxImage>::const_iterator it = m_mapGraphics.find(name);
    return it == m_mapGraphics.end() ? 0 : DecodedBytes(it->second);
}

// Leaves `image` untouched unless the whole picture decodes. `replacing` is the size of the cached
// picture that the new one will displace, 0 if there is none.
bool Appearance::DecodePng(const std::vector<unsigned char>& bytes, const TString<wchar_t>& name,
                           wxImage& image, unsigned long long replacing) const
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The layout is fixed: 8 bytes of signature, 4 of chunk length, "IHDR" at 12, the width at 16
    // and the height at 20. Hence at least 24 bytes are needed before the numbers can be read.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return false;
    // The header's dimensions decide the decoder's allocation: check them
    // before it runs.
    const unsigned int width = BigEndian32(&bytes[16]);
    const unsigned int height = BigEndian32(&bytes[20]);
    // The sides are widened before multiplying, as the product of two 32-bit values may not fit in
    // 32 bits.
    if (width == 0 || height == 0 || width > c_uMaxImageSide || height > c_uMaxImageSide ||
        static_cast<unsigned long long>(width) * height > c_uMaxImagePixels) {
        KX_LOG_ERROR("Refusing image with absurd dimensions " << width << "x" << height << " : " << name);
        return false;
    }
    // Alpha is not known before decoding, so four bytes a pixel are assumed. With 50000 bytes
    // held, 20000 of them replaced, a 100x100 picture is tested as 50000 - 20000 + 40000 = 70000.
    // The subtraction cannot wrap, because `replacing` is part of the sum.
    if (m_uGraphicsBytes - replacing + 4ull * width * height > c_uMaxGraphicsBytes) {
        KX_LOG_ERROR("Refusing image past the pack's bound of " << c_uMaxGraphicsBytes
                                                                << " bytes of decoded graphics : " << name);
        return false;
    }
    // Silences wxWidgets' own messages about a damaged picture; the caller learns of it from the
    // return value.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage decoded;
    if (!decoded.LoadFile(stream, wxBITMAP_TYPE_PNG) || !decoded.IsOk())
        return false;
    image = decoded;
    return true;
}

} // namespace UIKit
