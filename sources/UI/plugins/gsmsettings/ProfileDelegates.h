// The GSM settings' two delegates of the common message screens:
// DeleteProfileController asks whether to delete one stored profile
// (question screen) and deletes it on OK; GsmSettingsDelegate shows why
// the profile edit screen refused an entry (error screen) and leads back
// to it. GUI thread; held by whoever showed them until the next one.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "connection/ConnectionProfile.h"
#include "toolkit/core/SmartPtr.h"

namespace UIGsmSettings {

class DeleteProfileController : public UIKit::IDelegate
{
public:
    explicit DeleteProfileController(Connection::ConnectionProfilePtr profile);
    ~DeleteProfileController() override;

    // The question, in the dashboard's modal state.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // Deletes the stored profile of that name (the profile controller tells
    // the windows), then back.
    void doFlush() override;
    void doRollback() override;

    const Connection::ConnectionProfilePtr& GetProfile() const { return m_pProfile; }

    static const wchar_t* const c_szScreenName;

private:
    Connection::ConnectionProfilePtr m_pProfile;
};

class GsmSettingsDelegate : public UIKit::IDelegate
{
public:
    explicit GsmSettingsDelegate(const TString<wchar_t>& message);
    ~GsmSettingsDelegate() override;

    // The error screen; its buttons lead back to the screen it covered.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    static const wchar_t* const c_szScreenName;
};

typedef Toolkit::smart_ptr<DeleteProfileController, Toolkit::smart_ptr_policy> DeleteProfileControllerPtr;
typedef Toolkit::smart_ptr<GsmSettingsDelegate, Toolkit::smart_ptr_policy> GsmSettingsDelegatePtr;

} // namespace UIGsmSettings
