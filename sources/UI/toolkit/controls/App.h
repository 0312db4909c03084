// UIKit::App: the base of the application shell's wxApp. Holds the two
// process-wide access points every part of the UI reaches: the application
// object and the dashboard in use. The shell sets them (m_wxApp in OnInit,
// m_pDashboard once the dashboard exists); both stay set until exit (the
// application object clears m_wxApp when it goes) and are read on the GUI
// thread, or from other threads only to post.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/WxLogForwarder.h"

#include <wx/app.h>

namespace UIKit {

class IDashboard;

class KX_EXPORT App : public wxApp
{
public:
    App();
    virtual ~App();

    // Makes this object the application (m_wxApp); true.
    bool OnInit() override;
    int OnExit() override;

    static wxApp* m_wxApp;
    static IDashboard* m_pDashboard;

    // The application's identity as the UI plug-ins show it (they cannot
    // link the shell to read its members): the shell publishes it once it
    // has read its preferences. GUI thread.
    struct Identity
    {
        TString<wchar_t> m_strCompanyName;
        TString<wchar_t> m_strVersion;
        TString<wchar_t> m_strCopyright;
        TString<wchar_t> m_strWebSite;
        bool m_bLinksCheckConnectivity = true;
    };
    static Identity m_identity;

protected:
    // Installed by the application shell.
    Toolkit::smart_ptr<Toolkit::WxLogForwarder> m_pLogForwarder;
};

} // namespace UIKit
