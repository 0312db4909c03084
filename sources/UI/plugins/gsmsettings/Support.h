// What the GSM settings' controllers, screens and rows share: string-table
// texts, the selected modem, and taking a going controller back from the
// screens that still hold it. GUI thread.
#pragma once

#include "UI/toolkit/device/DCControler.h"
#include "connection/ConnectionProfile.h"
#include "toolkit/core/TString.h"

namespace UIKit {
class IDataSource;
class IDelegate;
} // namespace UIKit

namespace UIGsmSettings {

TString<wchar_t> AppearanceText(const char* key);

// The modem selected in the UI; empty without one.
UIKit::DCControler::DevicePtr SelectedDevice();

// Hands `profile` to the profile controller as the selected modem's
// default (the controller decides whether it changes); nothing without a
// selected modem.
void OfferAsSelectedDefault(const Connection::ConnectionProfilePtr& profile);

// Screens of the dashboard still holding the going delegate (or data
// source) get their own back, so none calls a destroyed one.
void ReleaseScreens(const UIKit::IDelegate* delegate, const UIKit::IDataSource* dataSource);

} // namespace UIGsmSettings
