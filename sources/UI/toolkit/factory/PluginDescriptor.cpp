#include "UI/toolkit/factory/PluginDescriptor.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

PluginDescriptor::PluginDescriptor(Toolkit::smart_ptr<XMLNode> root) : m_id(-1)
{
    XMLLoader loader(root);
    m_namespace = loader.ReadString("", "namespace");
    m_name = loader.ReadString("", "name");
    m_id = loader.ReadId("", "id");
    m_icon = loader.ReadImage("Icon", "");
    m_iconDisabled = loader.ReadImage("IconDisabled", "");
    m_title = loader.ReadLabel("Title", "");
    m_description = loader.ReadLabel("Description", "");
}

PluginDescriptor::~PluginDescriptor() {}

EventDescriptor::EventDescriptor(Toolkit::smart_ptr<XMLNode> element) : m_id(-1)
{
    XMLLoader loader(element);
    m_sequence = loader.ReadString("", "sequence");
    m_state = loader.ReadString("", "state");
    m_id = loader.ReadId("", "id");
    m_transition = loader.ReadString("", "transition");
    m_hotkey = loader.ReadString("", "hotkey");
}

} // namespace UIKit
