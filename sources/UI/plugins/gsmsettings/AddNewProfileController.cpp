#include "UI/plugins/gsmsettings/AddNewProfileController.h"

#include "UI/plugins/gsmsettings/Support.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

const wchar_t* const AddNewProfileController::c_szCountryScreen = L"UIGsmSettings::CountryListScreen";
const wchar_t* const AddNewProfileController::c_szOperatorScreen = L"UIGsmSettings::OperatorListScreen";
const wchar_t* const AddNewProfileController::c_szProfileScreen = L"UIGsmSettings::ProfileListScreen";

namespace {

const wchar_t* const c_szAddRowTemplate = L"UIKit::ListItemCtrl";
const UIKit::Animation c_nAddForward = 1;
const UIKit::Animation c_nAddBack = 2;

} // namespace

AddNewProfileController::AddNewProfileController()
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(c_szAddRowTemplate), m_inSequence(false), m_refresh(true)
{
    m_countries.push_back(std::make_pair(AppearanceText("LB_NEW"), TString<wchar_t>()));
    std::vector<TString<wchar_t> > codes;
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->GetCountries(codes);
    for (const TString<wchar_t>& code : codes) {
        const std::string key = "LB_COUNTRY_" + std::string(code.begin(), code.end());
        m_countries.push_back(std::make_pair(AppearanceText(key.c_str()), code));
    }
}

AddNewProfileController::~AddNewProfileController()
{
    ReleaseScreens(this, this);
}

bool AddNewProfileController::SupportPickingProfile()
{
    Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>();
    return templates && !templates->Get(c_szCountryScreen).IsNull();
}

void AddNewProfileController::SlideTo(const wchar_t* screen, UIKit::Animation animation)
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(screen, animation, this, this);
}

void AddNewProfileController::doMakeScreenAndDisplay(UIKit::IDataSource*)
{
    SetReturnAnimation(c_nAddBack);
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        if (UIKit::ScreenCtrl* current = dashboard->GetCurrentRunningScreen()) {
            UIKit::BaseCtrlDescriptorPtr descriptor = current->GetDescriptor();
            if (descriptor)
                m_originScreen = descriptor->m_class;
        }
    }
    SlideTo(c_szCountryScreen, c_nAddForward);
}

bool AddNewProfileController::shouldRefresh()
{
    return m_refresh;
}

bool AddNewProfileController::shouldSortAtIndex(unsigned int& from, bool&)
{
    from = 1;
    return true;
}

unsigned int AddNewProfileController::getRowCount()
{
    if (m_country.empty())
        return static_cast<unsigned int>(m_countries.size());
    if (!m_operator.empty())
        return static_cast<unsigned int>(m_profiles.size());
    return static_cast<unsigned int>(m_operators.size());
}

void AddNewProfileController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item)
{
    UIKit::ListItemCtrl* listItem = dynamic_cast<UIKit::ListItemCtrl*>(&item);
    if (!listItem)
        return;
    if (m_country.empty()) {
        if (row < m_countries.size())
            listItem->SetControlLabel(m_countries[row].first);
    } else if (m_operator.empty()) {
        if (row < m_operators.size())
            listItem->SetControlLabel(m_operators[row].first);
    } else if (row < m_profiles.size() && m_profiles[row]) {
        listItem->SetControlLabel(m_profiles[row]->GetName());
    }
    listItem->SetIndicator(UIKit::ListItemCtrl::NextIndicator);
}

void AddNewProfileController::doSelectedIndex(unsigned int row)
{
    CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>();
    if (m_country.empty()) {
        if (row == 0) {
            m_pProfile = Connection::ConnectionProfilePtr(
                new Connection::ConnectionProfile(AppearanceText("LB_ICONNECT_PROFILE_EDIT_NEWNAME")));
            m_pEditController = Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy>(
                new EditProfileController(m_pProfile));
            m_pEditController->m_mode =
                m_inSequence ? EditProfileController::EDIT_NEW_IN_SEQUENCE : EditProfileController::EDIT_NEW;
            m_pEditController->doMakeScreenAndDisplay(nullptr);
        } else if (row < m_countries.size()) {
            m_refresh = true;
            m_country = m_countries[row].second;
            m_operators.clear();
            if (controller)
                controller->GetOperators(m_country, m_operators);
            SlideTo(c_szOperatorScreen, c_nAddForward);
        }
    } else if (m_operator.empty()) {
        if (row < m_operators.size()) {
            m_refresh = true;
            m_operator = m_operators[row].second;
            m_profiles.clear();
            if (controller)
                controller->GetProfiles(m_operator, m_profiles);
            SlideTo(c_szProfileScreen, c_nAddForward);
        }
    } else if (row < m_profiles.size()) {
        m_pProfile = m_profiles[row];
    }
}

void AddNewProfileController::doFlush()
{
    if (m_pProfile) {
        // A copy: the store and the default hold their own, read-only mark
        // included.
        Connection::ConnectionProfilePtr copy(new Connection::ConnectionProfile(*m_pProfile));
        ReplaceUserProfile(copy);
        OfferAsSelectedDefault(copy);
    }
    Leave();
}

void AddNewProfileController::Leave()
{
    if (m_inSequence) {
        if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->PreviousSequence(c_nAddBack);
    } else if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->DismissToScreen(m_originScreen, c_nAddBack);
    }
}

void AddNewProfileController::doRollback()
{
    m_refresh = false;
    if (!m_operator.empty()) {
        m_operator = TString<wchar_t>();
        SlideTo(c_szOperatorScreen, c_nAddBack);
    } else if (!m_country.empty()) {
        m_country = TString<wchar_t>();
        SlideTo(c_szCountryScreen, c_nAddBack);
    } else {
        Leave();
    }
}

} // namespace UIGsmSettings
