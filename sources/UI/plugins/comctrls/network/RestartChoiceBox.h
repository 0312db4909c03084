// UICommonCtrls::detail::RestartChoiceBox: the "CheckBox" of a network
// screen that sends the modem back to an automatic choice at each start.
// A click changes only the box; the preference is read when the screen
// opens and written when OK applies the screen, so Cancel leaves it as it
// was.
//
// GUI thread. A member of its screen; the box control belongs to the
// screen's window tree.
#pragma once

#include "device/UserSettings.h"

class wxWindow;

namespace UIKit {
class StatesBoxCtrl;
}

namespace UICommonCtrls {
namespace detail {

class RestartChoiceBox
{
public:
    typedef bool (Devices::UserSettings::*Reader)() const;
    typedef bool (Devices::UserSettings::*Writer)(bool);

    // Reads the preference.
    RestartChoiceBox(Reader reader, Writer writer);

    // The screen's "CheckBox", shown as the box stands; null when missing.
    void Attach(wxWindow* screen);
    // A click: the box changes, nothing is stored.
    void Toggle();
    // The box as the preference stands.
    void ShowStored();
    // The box's state into the preference.
    void Store() const;

    bool IsChecked() const { return m_bChecked; }
    UIKit::StatesBoxCtrl* GetBox() const { return m_pBox; }

private:
    // The preference; false without the settings.
    bool Stored() const;

    Reader m_reader;
    Writer m_writer;
    bool m_bChecked;
    UIKit::StatesBoxCtrl* m_pBox;
};

} // namespace detail
} // namespace UICommonCtrls
