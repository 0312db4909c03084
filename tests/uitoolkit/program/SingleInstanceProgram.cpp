// A small GUI program for the single-instance activation tests, run as real
// processes on the test display:
//
//   SingleInstanceProgram <status> <title> [--iconize]
//
// Initialises the modules (the toolkit decides whether another instance
// runs; the UI toolkit makes its single-instance object). A second instance
// asks the first to come to the front and exits 3. The first listens, shows
// a frame titled <title> (minimised once shown, with --iconize: a window
// manager must run) and runs until its standard input ends; it reports
// lines into <status>: whether it listens, each raise of its frame and each
// change of its minimised state.
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/app/SingleAppInstance.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

std::string g_status;
int g_code = 0;

void Report(const std::string& line)
{
    if (FILE* f = std::fopen(g_status.c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

bool InputEnded()
{
    pollfd fd = {0, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0)
        return false;
    char buffer[64];
    return read(0, buffer, sizeof buffer) <= 0;
}

class Frame : public wxFrame
{
public:
    explicit Frame(const wxString& title) : wxFrame(nullptr, wxID_ANY, title, wxPoint(20, 20), wxSize(200, 120))
    {
    }
    void Raise() override
    {
        wxFrame::Raise();
        Report("raised");
    }
};

} // namespace

class ProgramApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 3)
            return false;
        g_status = std::string(argv[1].utf8_str());
        UIKit::App::m_wxApp = this;
        Toolkit::Instance<Toolkit::LibModuleManager>()->Initialize(true);
        m_pSingle = Toolkit::Instance<UIKit::SingleApplicationInstance>();
        if (!m_pSingle)
            return false;
        if (m_pSingle->IsAlreadyRunning()) {
            const bool sent = m_pSingle->BringPreviousInstanceToFront();
            Report(std::string("second sent=") + (sent ? "1" : "0"));
            m_pSingle = nullptr;
            Toolkit::Instance<Toolkit::LibModuleManager>()->Release(true);
            g_code = 3;
            return false;
        }
        const bool served = m_pSingle->SetAsActiveInstance();
        Frame* frame = new Frame(argv[2]);
        frame->Show();
        if (argc >= 4 && argv[3] == "--iconize")
            frame->Iconize(true);
        SetTopWindow(frame);
        Report(std::string("served=") + (served ? "1" : "0"));
        m_Timer.Bind(wxEVT_TIMER, [this, frame](wxTimerEvent&) {
            if (frame->IsIconized() != m_bIconized) {
                m_bIconized = frame->IsIconized();
                Report(std::string("iconized=") + (m_bIconized ? "1" : "0"));
            }
            if (InputEnded())
                frame->Destroy();
        });
        m_Timer.Start(50);
        return true;
    }
    int OnExit() override
    {
        m_Timer.Stop();
        m_pSingle = nullptr;
        Toolkit::Instance<Toolkit::LibModuleManager>()->Release(true);
        UIKit::App::m_wxApp = nullptr;
        return 0;
    }

private:
    Toolkit::smart_ptr<UIKit::SingleApplicationInstance> m_pSingle;
    wxTimer m_Timer;
    bool m_bIconized = false;
};

wxIMPLEMENT_APP_NO_MAIN(ProgramApp);

int main(int argc, char** argv)
{
    const int code = wxEntry(argc, argv);
    return g_code ? g_code : code;
}
