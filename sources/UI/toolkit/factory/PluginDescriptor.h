// Descriptors read by the UI runtime: a UI plug-in's identity, icons and
// texts (the root element of its description), and one navigation event or
// keyboard shortcut ("Event" or "Shortcut" element).
#pragma once

#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/image.h>

namespace UIKit {

class KX_EXPORT PluginDescriptor
{
public:
    explicit PluginDescriptor(Toolkit::smart_ptr<XMLNode> root);
    ~PluginDescriptor();

    TString<wchar_t> m_namespace;
    TString<wchar_t> m_name;
    int32_t m_id;
    wxImage m_icon;
    wxImage m_iconDisabled;
    TString<wchar_t> m_title;
    TString<wchar_t> m_description;
};

class KX_EXPORT EventDescriptor
{
public:
    explicit EventDescriptor(Toolkit::smart_ptr<XMLNode> element);

    TString<wchar_t> m_state;
    int32_t m_id;
    TString<wchar_t> m_sequence;
    TString<wchar_t> m_transition;
    // As written; the shortcut manager reads the key code from it.
    TString<wchar_t> m_hotkey;
};

} // namespace UIKit
