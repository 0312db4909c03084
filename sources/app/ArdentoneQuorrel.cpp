// The program's entry: wxWidgets creates the one application object and
// runs it.
#include "app/App.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(UITandle::App);

int main(int argc, char** argv)
{
    // The dashboard's shape needs X11 (XWayland under Wayland); a choice
    // the user made stands.
    ::setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
