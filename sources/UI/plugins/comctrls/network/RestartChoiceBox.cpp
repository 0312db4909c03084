// The network screens' restart check box: a draft until OK. GUI thread.
#include "UI/plugins/comctrls/network/RestartChoiceBox.h"

#include "UI/plugins/comctrls/network/NetworkTexts.h"

#include "toolkit/core/Instance.h"

namespace UICommonCtrls {
namespace detail {

RestartChoiceBox::RestartChoiceBox(Reader reader, Writer writer)
    : m_reader(reader), m_writer(writer), m_bChecked(Stored()), m_pBox(nullptr)
{
}

bool RestartChoiceBox::Stored() const
{
    Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>();
    return settings && ((*settings).*m_reader)();
}

void RestartChoiceBox::Attach(wxWindow* screen)
{
    m_pBox = FindCheckBox(screen);
    ShowChecked(m_pBox, m_bChecked);
}

void RestartChoiceBox::Toggle()
{
    m_bChecked = !m_bChecked;
    ShowChecked(m_pBox, m_bChecked);
}

void RestartChoiceBox::ShowStored()
{
    m_bChecked = Stored();
    ShowChecked(m_pBox, m_bChecked);
}

void RestartChoiceBox::Store() const
{
    if (Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>())
        ((*settings).*m_writer)(m_bChecked);
}

} // namespace detail
} // namespace UICommonCtrls
