// The program's entry: wxWidgets creates the one application object and
// runs it.
#include "app/App.h"

#include <cstdlib>
#include <malloc.h>

wxIMPLEMENT_APP_NO_MAIN(UITandle::App);

int main(int argc, char** argv)
{
    // The dashboard's shape needs X11 (XWayland under Wayland); a choice
    // the user made stands.
    ::setenv("GDK_BACKEND", "x11", 0);
    // One heap for all threads: they allocate little, and an arena of its
    // own for each (the update check's among them) stays resident after
    // the thread has ended.
    ::mallopt(M_ARENA_MAX, 1);
    return wxEntry(argc, argv);
}
