// UIKit::Plugin: the base of every UI plug-in object. A UI plug-in is a
// shared library exporting one unmangled factory,
//
//   KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin,
//                                  UIKit::PluginParameters& parameters);
//
// that creates its object. The plug-in manager activates it; an Activate
// override calls the base's, then LoadDescriptor (false: refuse and
// register nothing), then registers its control generators (a table of
// GeneratorTable.h) and transitions and returns true. Deactivate removes
// what Activate registered and calls the base's. Once every plug-in of a
// load is activated, the manager has each load the templates, events and
// shortcuts of its description (LoadItems). The plug-in's library stays loaded as long as its object.
//
// GUI thread only. Held through smart pointers.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace UIKit {

class Appearance;
class SettingItem;

// What every plug-in factory receives.
class KX_EXPORT PluginParameters
{
public:
    explicit PluginParameters(Toolkit::smart_ptr<Appearance, Toolkit::smart_ptr_policy> appearance);
    virtual ~PluginParameters();

    // The appearance singleton, shared.
    Toolkit::smart_ptr<Appearance, Toolkit::smart_ptr_policy> m_pAppearance;
};

class KX_EXPORT Plugin
{
public:
    typedef std::map<TString<wchar_t>, Toolkit::smart_ptr<SettingItem, Toolkit::smart_ptr_policy>> SettingItems;

    // `name`: the name of the plug-in's description in the appearance pack.
    explicit Plugin(const TString<wchar_t>& name);

    // Reads the plug-in's description and builds its descriptor; true when
    // the plug-in has a descriptor (a failed read keeps an earlier one).
    virtual bool LoadDescriptor();
    // Loads the templates, events and shortcuts of the description, the
    // shortcuts under `key`, the plug-in's key in the plug-in manager.
    // False when the description cannot be read.
    virtual bool LoadItems(const TString<wchar_t>& key);

    virtual ~Plugin();

    virtual bool Activate();
    virtual bool Deactivate();
    // Adds the plug-in's setting items; the base adds none.
    virtual void GetSettingItems(SettingItems& items) const;
    // One of the plug-in's hot keys was pressed: `name` is its transition.
    virtual void Hotkey(const TString<wchar_t>& name);
    // Descriptors of the plug-in's dashboard thumbnails; none here.
    virtual CtrlDescriptorList GetThumbDescriptor() const;
    // Descriptors of the plug-in's toolbar buttons; none here.
    virtual CtrlDescriptorList GetToolbarButtonDescriptor() const;

    Toolkit::smart_ptr<PluginDescriptor, Toolkit::smart_ptr_policy> GetDescriptor() const { return m_pDescriptor; }
    const TString<wchar_t>& GetPluginName() const { return m_strPluginName; }
    // The descriptor's name, or the plug-in name without a descriptor.
    TString<wchar_t> GetPublicName() const;

    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

protected:
    // The pack's template of that name as a one-entry list (empty without
    // it): what a plug-in hands out as its thumbnail or toolbar button.
    static CtrlDescriptorList TemplateDescriptors(const wchar_t* name);

    Toolkit::smart_ptr<PluginDescriptor, Toolkit::smart_ptr_policy> m_pDescriptor;
    TString<wchar_t> m_strPluginName;
};

typedef Toolkit::smart_ptr<Plugin, Toolkit::smart_ptr_policy> PluginPtr;

} // namespace UIKit
