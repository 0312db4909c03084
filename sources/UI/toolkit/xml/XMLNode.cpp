#include "UI/toolkit/xml/XMLNode.h"

#include "UI/toolkit/xml/xml_tree.h"
#include "toolkit/core/UTF8.h"

namespace UIKit {

namespace {

TString<wchar_t> Wide(const char* text) { return text ? Toolkit::UTF8::ToUNICODE(text) : TString<wchar_t>(); }

} // namespace

XMLNode::XMLNode(_XML_NODE* node)
    : m_pXmlNode(node),
      m_elementName(Wide(node_name(node))),
      m_classAttribute(Wide(node_attribute(node, "class"))),
      m_nameAttribute(Wide(node_attribute(node, "name")))
{
}

} // namespace UIKit
