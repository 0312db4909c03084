#include "UI/toolkit/appearance/XMLLoader.h"

#include "UI/toolkit/xml/xml_tree.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/FSStream.h"

#include <cstring>
#include <unordered_map>

// The appearance singleton lives in this library too; until its header is
// there, descriptions come from files only and labels stay as written.
#include "UI/toolkit/appearance/Appearance.h"

namespace UIKit {

namespace {

const std::unordered_map<std::wstring, int>& IdTable()
{
    static const std::unordered_map<std::wstring, int> table = {
        {L"ID_FRAME_CLOSE", 5201}, {L"ID_FRAME_MINIMIZE", 5205}, {L"ID_FRAME_MAXIMIZE", 5204},
        {L"ID_DEVICECTRL", 8000}, {L"ID_TOOLBAR", 8001}, {L"ID_CTRLPLACEHOLDER", 8002},
        {L"ID_HOME", 8003}, {L"ID_SETTINGS", 8004}, {L"ID_PREV_STATE", 8006},
        {L"ID_NEXT_STATE", 8007}, {L"ID_PREV2_STATE", 8008}, {L"ID_NEXT2_STATE", 8009},
        {L"ID_PINCODE_STATE", 8010}, {L"ID_PUKCODE_STATE", 8011}, {L"ID_NO_PROFILE_STATE", 8012},
        {L"ID_SIMINITERROR_STATE", 8013}, {L"ID_REQUEST_PUK_STATE", 8014}, {L"ID_FLIGHTMODE_STATE", 8015},
        {L"ID_BACKHOME", 8016}, {L"ID_BACK", 8017}, {L"ID_YES", 8018},
        {L"ID_NO", 8019}, {L"ID_OK", 8020}, {L"ID_CANCEL", 8021},
        {L"ID_SKIP", 8022}, {L"ID_SAVE", 8023}, {L"ID_BROWSE", 8024},
        {L"ID_ADD", 8025}, {L"ID_DELETE", 8026}, {L"ID_EDIT", 8027},
        {L"ID_SEND", 8028}, {L"ID_CLOSE", 8029}, {L"ID_SEARCH", 8030},
        {L"ID_TOGGLE", 8031}, {L"ID_SPACER", 8032}, {L"ID_FILTER", 8033},
        {L"ID_HELP", 8034}, {L"ID_LANG", 8035}, {L"ID_MAP", 8036},
        {L"ID_START", 8037}, {L"ID_CONNECT", 8038}, {L"ID_DISCONNECT", 8039},
        {L"ID_REFRESH", 8040}, {L"ID_ACTIVATE", 8041}, {L"ID_FORWARD", 8042},
        {L"ID_UP", 8043}, {L"ID_DOWN", 8044}, {L"ID_VERIFY", 8045},
        {L"ID_PAUSE", 8046}, {L"ID_RESUME", 8047}, {L"ID_CHECKBOX", 8048},
        {L"ID_CHECKBOX_LICENCE", 8049}, {L"ID_WARNINGONVOLUME", 8050}, {L"ID_WARNINGONDURATION", 8051},
        {L"ID_CHECKUPDATE", 8052}, {L"ID_CHECKBOXDAY", 8053}, {L"ID_CHECKBOXWEEK", 8054},
        {L"ID_CHECKBOXMONTH", 8055}, {L"ID_CHECKBOXNEVER", 8056}, {L"ID_NETWORKLIST", 8057},
        {L"ID_MODEM", 8058}, {L"ID_WIFI", 8059}, {L"ID_ALL", 8060},
        {L"PIdBrowser", 0}, {L"PIdUISimOTA", 1}, {L"PIdIConnect", 3},
        {L"PIDSms", 4}, {L"PIdIContact", 5}, {L"PIdUssd", 6},
        {L"PIdWifiLocator", 7}, {L"PIdUIShortCut", 8}, {L"PIdUIEula", 9},
        {L"PIdDeviceUnlock", 11}, {L"PIdSimToolkit", 12}, {L"PIdVoravEzivazoBasicStrategy", 13},
        {L"PIdFirmwareUpgrade", 14}, {L"PIdLiveUpdate", 15}, {L"PIdCommonCtrls", 16},
    };
    return table;
}

// Items of a number list: "," and ";" separate, runs count as one, items are
// read from their start (0 when they do not begin with a number).
std::vector<int> Numbers(const TString<wchar_t>& text)
{
    std::vector<TString<char>> items;
    Toolkit::UTF8::ToUTF8(text).GetTokens(",;", items, true);
    std::vector<int> numbers;
    numbers.reserve(items.size());
    for (const TString<char>& item : items)
        numbers.push_back(item.ToInt32());
    return numbers;
}

} // namespace

XMLLoader::XMLLoader() : m_pXmlNode(nullptr), m_borrowed(false) {}

XMLLoader::XMLLoader(Toolkit::smart_ptr<XMLNode> node)
    : m_pXmlNode(node.IsNull() ? nullptr : node->m_pXmlNode), m_borrowed(true)
{
}

XMLLoader::~XMLLoader() { Release(); }

void XMLLoader::Release()
{
    if (!m_borrowed && m_pXmlNode)
        node_destroy(&m_pXmlNode);
    m_pXmlNode = nullptr;
}

void XMLLoader::LoadText(const char* text, const TString<wchar_t>& what)
{
    Release();
    m_borrowed = false;
    _XML_NODE* root = nullptr;
    if (xq_failed(node_create(&root, "root")))
        return;
    m_pXmlNode = root;
    if (node_set_doc(root, text, nullptr, 1) != XQ_OK)
        KX_LOG_ERROR("Malformed description, read up to the fault : " << what);
}

bool XMLLoader::LoadFromFile(const TString<wchar_t>& path)
{
    Toolkit::FSStream file(path, Toolkit::FSStream::read);
    const unsigned int length = file.Length();
    if (length == 0)
        return false;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (file.Read(text.data(), length) != 0)
        return false;
    LoadText(text.data(), path);
    return true;
}

bool XMLLoader::LoadFromAppearance(const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>();
    if (!appearance)
        return false;
    std::vector<unsigned char> bytes;
    if (!appearance->ReadDescriptor(name, bytes) || bytes.empty())
        return false;
    // A folder pack hands a terminator along, a zip pack does not.
    if (bytes.back() != 0)
        bytes.push_back(0);
    LoadText(reinterpret_cast<const char*>(bytes.data()), name);
    return true;
}

Toolkit::smart_ptr<XMLNode> XMLLoader::GetNode(const TString<char>& element, const TString<char>& attribute,
                                               const TString<char>& value)
{
    if (!m_pXmlNode)
        return Toolkit::smart_ptr<XMLNode>();
    for (_XML_NODE* match = node_find_first(m_pXmlNode, element.c_str()); match;
         match = node_find_next(m_pXmlNode, element.c_str(), match)) {
        if (!attribute.empty()) {
            const char* v = node_attribute(match, attribute.c_str());
            if (!v || !*v)
                continue;
            if (!value.empty() && value != v)
                continue;
        }
        return Toolkit::smart_ptr<XMLNode>(new XMLNode(match));
    }
    return Toolkit::smart_ptr<XMLNode>();
}

void XMLLoader::GetNodes(std::vector<Toolkit::smart_ptr<XMLNode>>& nodes, const TString<char>& element)
{
    nodes.clear();
    if (!m_pXmlNode)
        return;
    if (element.empty()) {
        node_restore_doc(m_pXmlNode);
        const uint32_t count = node_get_child_count(m_pXmlNode);
        for (uint32_t i = 0; i < count; ++i)
            nodes.push_back(Toolkit::smart_ptr<XMLNode>(new XMLNode(node_get_child_at(m_pXmlNode, i))));
        return;
    }
    for (_XML_NODE* match = node_find_first(m_pXmlNode, element.c_str()); match;
         match = node_find_next(m_pXmlNode, element.c_str(), match))
        nodes.push_back(Toolkit::smart_ptr<XMLNode>(new XMLNode(match)));
}

TString<wchar_t> XMLLoader::ReadString(const TString<char>& element, const TString<char>& attribute)
{
    if (!m_pXmlNode)
        return TString<wchar_t>();
    _XML_NODE* node = element.empty() ? m_pXmlNode : node_find_first(m_pXmlNode, element.c_str());
    if (!node)
        return TString<wchar_t>();
    if (!attribute.empty()) {
        const char* v = node_attribute(node, attribute.c_str());
        return v ? Toolkit::UTF8::ToUNICODE(v) : TString<wchar_t>();
    }
    const char* v = node_value(node);
    if (!v)
        return TString<wchar_t>();
    // CDATA bytes are read within their stored length.
    if (node_has_cdata_value(node))
        return Toolkit::UTF8::ToUNICODE(TString<char>(v, node->tag->length));
    return Toolkit::UTF8::ToUNICODE(v);
}

TString<wchar_t> XMLLoader::ReadLabel(const TString<char>& element, const TString<char>& attribute)
{
    TString<wchar_t> text = ReadString(element, attribute);
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->GetAddStr(text);
    return text;
}

wxImage XMLLoader::ReadImage(const TString<char>& element, const TString<char>& attribute)
{
    TString<wchar_t> name = ReadString(element, attribute);
    if (name.empty())
        return wxNullImage;
    return LoadSkinImage(name);
}

wxImage XMLLoader::LoadSkinImage(const TString<wchar_t>& name)
{
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->GetGraphic(name); // shares the decoded data
    return wxNullImage;
}

bool XMLLoader::ReadBool(const TString<char>& element, const TString<char>& attribute, bool def)
{
    TString<wchar_t> text = ReadString(element, attribute);
    if (text.empty())
        return def;
    return text == L"yes";
}

int XMLLoader::ReadInt(const TString<char>& element, const TString<char>& attribute, int def)
{
    TString<wchar_t> text = ReadString(element, attribute);
    if (text.empty())
        return def;
    return Toolkit::UTF8::ToUTF8(text).ToInt32();
}

int XMLLoader::IdFromName(const TString<wchar_t>& name)
{
    auto it = IdTable().find(name);
    return it == IdTable().end() ? -1 : it->second;
}

int XMLLoader::ReadId(const TString<char>& element, const TString<char>& attribute)
{
    return IdFromName(ReadString(element, attribute));
}

wxColour XMLLoader::ReadColor(const TString<char>& element, const TString<char>& attribute)
{
    std::vector<int> n = Numbers(ReadString(element, attribute));
    if (n.size() < 4)
        return wxNullColour;
    return wxColour(static_cast<unsigned char>(n[0] & 0xFF), static_cast<unsigned char>(n[1] & 0xFF),
                    static_cast<unsigned char>(n[2] & 0xFF), static_cast<unsigned char>(n[3] & 0xFF));
}

wxSize XMLLoader::ReadSize(const TString<char>& element, const TString<char>& attribute)
{
    std::vector<int> n = Numbers(ReadString(element, attribute));
    return n.size() < 2 ? wxSize(0, 0) : wxSize(n[0], n[1]);
}

wxPoint XMLLoader::ReadPoint(const TString<char>& element, const TString<char>& attribute)
{
    std::vector<int> n = Numbers(ReadString(element, attribute));
    return n.size() < 2 ? wxPoint(0, 0) : wxPoint(n[0], n[1]);
}

wxRect XMLLoader::ReadRect(const TString<char>& element, const TString<char>& attribute)
{
    std::vector<int> n = Numbers(ReadString(element, attribute));
    return n.size() < 4 ? wxRect(0, 0, 0, 0) : wxRect(n[0], n[1], n[2], n[3]);
}

Toolkit::smart_ptr<Padding> XMLLoader::ReadPadding(const TString<char>& element, const TString<char>& attribute)
{
    Toolkit::smart_ptr<Padding> empty = Padding::EmptyPadding();
    std::vector<int> n = Numbers(ReadString(element, attribute));
    if (n.size() < 4)
        return empty;
    return Toolkit::smart_ptr<Padding>(new Padding(n[0], n[1], n[2], n[3]));
}

} // namespace UIKit
