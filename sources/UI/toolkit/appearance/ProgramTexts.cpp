// The text keys the program asks a pack for by name, and the stand-ins of
// the keys that packs made before them lack. The key list is checked
// against the sources by a test, so a key asked for in code is never
// missing from it. GUI thread (the lookups read the appearance).
#include "UI/toolkit/appearance/ProgramTexts.h"

#include "toolkit/core/UTF8.h"

namespace UIKit {

namespace {

// A key the program asks for, the key whose text the screen showed before
// it existed (or null) and, without one, the program's own text.
struct TextFallback
{
    const char* key;
    const char* earlierKey;
    const wchar_t* text;
};

// Packs made before these keys still show what their screens said then.
// The refused-code prefix had no text before: the screen showed only the
// attempts left. Help's opening failure, the missing update server, a
// network type the modem did not take or chooses itself, a contact's failed
// save (told only as any contacts failure), a message delete the modem did
// not do and a PIN change, switch or code the modem did not answer or was
// not sent to were not told at all before, so they fall back to the program's English.
const TextFallback c_Fallbacks[] = {
    // A code or change not sent was told as refused.
    {"LB_CODE_NOT_SENT", nullptr,
     L"The modem did not answer: nothing was changed and no attempt was spent. Try again."},
    {"LB_CODE_REFUSED", nullptr, L""},
    // A code the modem did not answer was told as refused.
    {"LB_CODE_UNANSWERED", nullptr, L"The modem did not answer the last code in time."},
    // A connection stopped while it was made was not told: the status
    // line went blank.
    {"LB_CONNECT_STOPPED", nullptr, L"Connection stopped"},
    // Numbers, dates and month titles read as they always did, in every
    // culture: nothing for the date's order is the system locale's date.
    {"LB_DATE_FORMAT", nullptr, L""},
    {"LB_DECIMAL_SEPARATOR", nullptr, L"."},
    // A dial-up failure was told as a refused access point name, whatever
    // pppd said: each cause has its own text now.
    {"LB_ICONNECT_ERROR_LINE_CUT", nullptr,
     L"The connection was cut: the modem hung up or the network stopped answering. Check the signal and connect again."},
    {"LB_ICONNECT_ERROR_NO_ANSWER", nullptr,
     L"The network did not take the call: check the access point name in the connection profile, and that your subscription includes mobile data."},
    {"LB_ICONNECT_ERROR_PORT", nullptr,
     L"The modem's port is held by another program or could not be opened: close that program, or unplug the modem and plug it in again."},
    {"LB_ICONNECT_ERROR_PPP_MISSING", nullptr,
     L"The dial-up program pppd is missing or cannot be started: install the package ppp, then connect again."},
    {"LB_ICONNECT_ERROR_PPP_RIGHTS", nullptr,
     L"The dial-up program pppd refused to run with your rights: it needs a sudo rule that lets your user start it. Help gives the rule in section 2, What you need, under The rights a data connection needs."},
    // Told as the dialling's failure before, which sent the user to the
    // access point name: the program's English instead.
    {"LB_ICONNECT_ERROR_SUDO_RULE", nullptr,
     L"sudo refused to start the dial-up program: the connection needs a sudo rule that lets your user start it "
     L"without a password. Help gives the rule in section 2, What you need, under The rights a data connection "
     L"needs."},
    // A SIM without a profile was told to try again later, which never
    // helps.
    {"LB_ICONNECT_ERROR_NO_PROFILE", nullptr,
     L"This SIM has no connection profile: add one in Settings, Connect, Connection profiles, Add, with the access "
     L"point name (APN) your operator gives."},
    {"LB_ICONTACT_DELETE_ONE_DESC", "LB_ICONTACT_DELETE_DESC", nullptr},
    {"LB_ICONTACT_DELETE_ONE_TITLE", "LB_ICONTACT_DELETE_TITLE", nullptr},
    {"LB_ICONTACT_ERROR_SAVE", nullptr,
     L"The contact could not be saved: the modem did not answer or refused it. What you typed is kept: OK opens it "
     L"again to retry, Cancel there drops it."},
    // A cut download was told as a server not reached, a file not as
    // announced as a CRC error, and a stall not at all.
    {"LB_LIVEUPDATE_DOWNLOAD_CUT", nullptr,
     L"The download was cut off. What arrived is kept: the next download goes on from there."},
    {"LB_LIVEUPDATE_DOWNLOAD_MISMATCH", nullptr, L"Not the file the server announced: nothing installed."},
    {"LB_LIVEUPDATE_NO_SERVER", nullptr, L"No update server is configured: nothing was asked."},
    {"LB_LIVEUPDATE_WAITING_SERVER", nullptr, L"waiting for the server..."},
    {"LB_MONTH_YEAR_SEPARATOR", nullptr, L", "},
    {"LB_NETWORK_TYPE_SELECT_ERROR", nullptr,
     L"The modem did not take this network type: it keeps the one it had. Choose another one or Cancel."},
    {"LB_NETWORK_TYPE_SET_BY_MODEM", nullptr, L"This modem chooses its network type itself: it cannot be set here."},
    {"LB_OPEN_FAILED", nullptr,
     L"The page could not be opened: the desktop's opener (xdg-open) reported an error."},
    {"LB_OPEN_NO_OPENER", nullptr,
     L"The page could not be opened: the program xdg-open (package xdg-utils) is missing."},
    // A PIN change or switch the modem did not answer was told as refused.
    {"LB_PIN_CHANGE_UNANSWERED", nullptr,
     L"The modem did not answer in time: the new PIN may be in force. Try the new PIN first."},
    {"LB_PIN_REQUEST_UNANSWERED", nullptr,
     L"The modem did not answer in time: the PIN request may have changed. The setting shows what the modem says "
     L"once it answers."},
    {"LB_PIN_REQUEST_UNCHANGED", nullptr, L"The modem did not answer: nothing was changed."},
    {"LB_PIN_WAIT_MODEM", nullptr, L"Waiting for the modem's answer..."},
    {"LB_PUK_UNANSWERED", nullptr,
     L"The modem did not answer in time and could not tell whether the SIM is unblocked. Try the new PIN first."},
    // A delete the modem did not do was not told before.
    {"LB_SMS_DELETE_ERROR_DESC", nullptr,
     L"The messages could not be deleted: the modem kept them, and so does the list. Try again once the modem "
     L"answers."},
    // A send the modem never answered was told as failed before: never
    // that text, which invites sending the message twice.
    {"LB_SMS_SEND_UNCONFIRMED_DESC", nullptr,
     L"The modem did not confirm the send: the message may have gone. Ask the recipient before you send it "
     L"again."},
    {"LB_SMS_WAITING_MODEM", "LB_SMS_SENDING", nullptr},
    {"LB_WIFI_DELETE_PROFILE_DESC", "LB_DELETE_PROFILE_LABEL", nullptr},
};

const TextFallback* FindFallback(const TString<char>& key)
{
    for (const TextFallback& f : c_Fallbacks)
        if (key == f.key)
            return &f;
    return nullptr;
}

} // namespace

const std::vector<TString<char>>& ProgramTextKeys()
{
    // The country names ("LB_COUNTRY_" and an operator database's country
    // code) are asked for only when the database lists the country.
    static const std::vector<TString<char>> keys = {
        "LB_ABOUT", "LB_ADD_CONTACT", "LB_APN", "LB_AUTOCONNECT", "LB_AUTOCONNECTINROAMING",
        "LB_AUTOCONNECTINROAMING_LABEL", "LB_CANCEL", "LB_CHECK_CONNECTIVITY", "LB_CODE_NOT_SENT", "LB_CODE_REFUSED",
        "LB_CODE_TITLE",
        "LB_CODE_UNANSWERED", "LB_CONNECT", "LB_CONNECT_AUTHENT", "LB_CONNECT_CONNECTED", "LB_CONNECT_DIALING",
        "LB_CONNECT_DISCONNECTING",
        "LB_CONNECT_INIT", "LB_CONNECT_STOPPED", "LB_DATE_FORMAT", "LB_DECIMAL_SEPARATOR",
        "LB_DELETE_PROFILE_LABEL", "LB_DELETE_TITLE", "LB_DEVICEUNLOCK_FAILED",
        "LB_DEVICEUNLOCK_WARN_ATTEMPTS", "LB_DISCONNECT", "LB_EMPTY", "LB_ENTER_CODE", "LB_ERROR",
        "LB_FIRMWARE_CONNECTION_RUNNING", "LB_FIRMWARE_ERROR", "LB_FIRMWARE_ERROR_AT", "LB_FIRMWARE_ERROR_CONNECTION",
        "LB_FIRMWARE_ERROR_DEVICENOTFOUND", "LB_FIRMWARE_ERROR_DOWNLOAD", "LB_FIRMWARE_ERROR_FILENOTFOUND",
        "LB_FIRMWARE_FINISH", "LB_FIRMWARE_FINISH_1", "LB_FIRMWARE_NEWFIRM", "LB_FIRMWARE_NOFIRM",
        "LB_FIRMWARE_NOUNPLUG", "LB_FIRMWARE_PROGRESS_DOWNLOAD", "LB_FIRMWARE_PROGRESS_FINALIZE",
        "LB_FIRMWARE_PROGRESS_FLASH", "LB_FIRMWARE_PROGRESS_INIT", "LB_FIRMWARE_RUNNING", "LB_FIRMWARE_SEARCH",
        "LB_FIRMWARE_TITLE", "LB_FLIGHT_MODE", "LB_FLIGHT_MODE_REQUEST", "LB_FLIGHT_MODE_UNANSWERED",
        "LB_FLIGHT_MODE_WAITING", "LB_HIDDEN_NETWORK", "LB_ICCID",
        "LB_ICONNECT_ERROR", "LB_ICONNECT_ERROR_AUTHENT", "LB_ICONNECT_ERROR_EXPLANATION",
        "LB_ICONNECT_ERROR_INITMODEM", "LB_ICONNECT_ERROR_LINE_CUT", "LB_ICONNECT_ERROR_NO_ANSWER",
        "LB_ICONNECT_ERROR_NO_PROFILE", "LB_ICONNECT_ERROR_PORT", "LB_ICONNECT_ERROR_PPP_MISSING",
        "LB_ICONNECT_ERROR_PPP_RIGHTS", "LB_ICONNECT_ERROR_SUDO_RULE",
        "LB_ICONNECT_ERROR_WIFI_FAILED", "LB_ICONNECT_FAVORITES_LIST",
        "LB_ICONNECT_NOMOBILE", "LB_ICONNECT_PROFILE_APN_NOT_ALLOWED", "LB_ICONNECT_PROFILE_EDIT_ADVANCED",
        "LB_ICONNECT_PROFILE_EDIT_APN", "LB_ICONNECT_PROFILE_EDIT_NEWNAME", "LB_ICONNECT_TITLE",
        "LB_ICONTACT_CONTACT_EMAIL", "LB_ICONTACT_CONTACT_GROUP", "LB_ICONTACT_CONTACT_NAME",
        "LB_ICONTACT_CONTACT_NOTE", "LB_ICONTACT_CONTACT_NUMBER", "LB_ICONTACT_CONTACT_URL", "LB_ICONTACT_DELETE_DESC",
        "LB_ICONTACT_DELETE_ONE_DESC", "LB_ICONTACT_DELETE_ONE_TITLE", "LB_ICONTACT_DELETE_TITLE",
        "LB_ICONTACT_EDIT_TITLE", "LB_ICONTACT_ERROR", "LB_ICONTACT_ERROR_INIT", "LB_ICONTACT_ERROR_MEMORYFULL",
        "LB_ICONTACT_ERROR_SAVE", "LB_ICONTACT_ERROR_TITLE", "LB_ICONTACT_GETCONTACT", "LB_ICONTACT_NOADAPTER",
        "LB_IMEI", "LB_INCOMPLETE",
        "LB_INVALID_CODE", "LB_IN_PROGRESS", "LB_LIVEUPDATE_ALREADY_DOWNLOAD", "LB_LIVEUPDATE_CHECK_ERROR",
        "LB_LIVEUPDATE_CHECK_UPDATE", "LB_LIVEUPDATE_CONFIG_ERROR", "LB_LIVEUPDATE_DOWNLOAD",
        "LB_LIVEUPDATE_DOWNLOAD_ABORTED", "LB_LIVEUPDATE_DOWNLOAD_COMPLETED", "LB_LIVEUPDATE_DOWNLOAD_CUT",
        "LB_LIVEUPDATE_DOWNLOAD_ERROR", "LB_LIVEUPDATE_DOWNLOAD_INFO", "LB_LIVEUPDATE_DOWNLOAD_MISMATCH",
        "LB_LIVEUPDATE_DOWNLOAD_PAUSED", "LB_LIVEUPDATE_FIRMWARE_RUNNING",
        "LB_LIVEUPDATE_INFO_NO_UPDATE", "LB_LIVEUPDATE_INSTALL_ERROR", "LB_LIVEUPDATE_NEW_UPDATE_AVAILABLE",
        "LB_LIVEUPDATE_NEW_UPDATE_POP", "LB_LIVEUPDATE_NO_SERVER", "LB_LIVEUPDATE_READY_FOR_UPDATE",
        "LB_LIVEUPDATE_TITLE", "LB_LIVEUPDATE_UPDATE_WARNING", "LB_LIVEUPDATE_WAITING_SERVER", "LB_MANUAL_OPERATOR",
        "LB_MINUTES", "LB_MOBILE",
        "LB_MONTH_F1", "LB_MONTH_F10", "LB_MONTH_F11", "LB_MONTH_F12", "LB_MONTH_F2", "LB_MONTH_F3", "LB_MONTH_F4",
        "LB_MONTH_F5", "LB_MONTH_F6", "LB_MONTH_F7", "LB_MONTH_F8", "LB_MONTH_F9", "LB_MONTH_YEAR_SEPARATOR",
        "LB_NETWORK_TYPE",
        "LB_NETWORK_TYPE_2G", "LB_NETWORK_TYPE_2G_LONG", "LB_NETWORK_TYPE_3G", "LB_NETWORK_TYPE_3G_LONG",
        "LB_NETWORK_TYPE_4G", "LB_NETWORK_TYPE_AUTO", "LB_NETWORK_TYPE_AUTO_LONG", "LB_NETWORK_TYPE_NONE",
        "LB_NETWORK_TYPE_SELECTION", "LB_NETWORK_TYPE_SELECT_ERROR", "LB_NETWORK_TYPE_SET_BY_MODEM", "LB_NEW", "LB_NODEVICE", "LB_NO_NETWORKS",
        "LB_NO_SERVICE", "LB_OK",
        "LB_OPEN_FAILED", "LB_OPEN_NO_OPENER", "LB_OPERATOR_SEARCH_PROGRESS_TITLE", "LB_OPERATOR_SELECTION",
        "LB_OPERATOR_SELECT_ERROR", "LB_OPERATOR_SELECT_TITLE", "LB_OPERATOR_SELECT_UNANSWERED", "LB_PH_CORPPIN",
        "LB_PH_CORPPUK", "LB_PH_FSIMPIN",
        "LB_PH_FSIMPPUK", "LB_PH_NETPIN", "LB_PH_NETPUK", "LB_PH_NET_SUBPIN", "LB_PH_NET_SUBPUK", "LB_PH_SIMPIN",
        "LB_PH_SPPIN", "LB_PH_SPPUK", "LB_PINCODE_LASTRETRY", "LB_PINCODE_RETRIESCOUNTS", "LB_PIN_CHANGE_ERROR",
        "LB_PIN_CHANGE_TITLE", "LB_PIN_CHANGE_UNANSWERED", "LB_PIN_REQUEST", "LB_PIN_REQUEST_ERROR",
        "LB_PIN_REQUEST_UNANSWERED", "LB_PIN_REQUEST_UNCHANGED", "LB_PIN_WAIT_MODEM", "LB_PUK_UNANSWERED",
        "LB_SEARCH_DEVICE", "LB_SETTINGS_AUTOMATICRUN",
        "LB_SETTINGS_COMPANY", "LB_SETTINGS_COPS0_ON_RESTART", "LB_SETTINGS_FWVERSION", "LB_SETTINGS_IMEI",
        "LB_SETTINGS_IMSI", "LB_SETTINGS_LANGUAGES", "LB_SETTINGS_MANUFACTURER", "LB_SETTINGS_MODEL",
        "LB_SETTINGS_PHONENUMBER", "LB_SETTINGS_PINCODE", "LB_SETTINGS_RESTART", "LB_SETTINGS_RESTART_FAILED",
        "LB_SETTINGS_SHORTCUTS", "LB_SETTINGS_STARTMINIMIZED", "LB_SETTINGS_STATISTICS", "LB_SETTINGS_VERSION",
        "LB_SETTINGS_WARNWHENROAMING", "LB_SETTINGS_WEBSITE", "LB_SETTINGS_WIFISUPPORT", "LB_SETTINGS_WIFI_FAVORITE",
        "LB_SHOW_DETAIL", "LB_SIMINITBLOCKEDERROR_MESSAGE", "LB_SIMINITERROR_MESSAGE", "LB_SIMPIN", "LB_SIMPIN2",
        "LB_SIMPUK", "LB_SIMPUK2", "LB_SIM_NOT_SUPPORTED", "LB_SMS_ACK_MESSAGE1", "LB_SMS_ACK_MESSAGE2",
        "LB_SMS_DELETE_ERROR_DESC", "LB_SMS_DELETE_ONE_MESSAGE", "LB_SMS_DELETE_SMS_BY_CONTACT",
        "LB_SMS_EDIT_CHAR", "LB_SMS_EDIT_CHARS", "LB_SMS_EDIT_SMS", "LB_SMS_EDIT_SMSS", "LB_SMS_EDIT_SMS_FROM",
        "LB_SMS_ERROR_DESC", "LB_SMS_ERROR_WARNING",
        "LB_SMS_ME", "LB_SMS_MEMORY_FULL", "LB_SMS_SENDING", "LB_SMS_SEND_ERROR_DESC",
        "LB_SMS_SEND_UNCONFIRMED_DESC", "LB_SMS_TITLE", "LB_SMS_WAITING_MODEM", "LB_SPEED_B",
        "LB_SPEED_GB", "LB_SPEED_KB", "LB_SPEED_MB", "LB_STATISTICS_MONTH", "LB_STATISTICS_ON_WARNING_TEXT",
        "LB_VOLUME_B", "LB_VOLUME_GB", "LB_VOLUME_KB", "LB_VOLUME_MB", "LB_VORAVEZIVAZO_TRYNETWORK", "LB_WIFI",
        "LB_WIFI3G_ANETAVAILABLE", "LB_WIFI3G_NETWORKSAVAILABLE", "LB_WIFI_AUTH_OPEN", "LB_WIFI_AUTH_SHARED",
        "LB_WIFI_AUTH_WPA", "LB_WIFI_AUTH_WPA2", "LB_WIFI_AUTH_WPA2PSK", "LB_WIFI_AUTH_WPAPSK",
        "LB_WIFI_DELETE_PROFILE_DESC", "LB_WIFI_ENCRYPT_AES", "LB_WIFI_ENCRYPT_NONE", "LB_WIFI_ENCRYPT_TKIP",
        "LB_WIFI_ENCRYPT_WEP", "LB_WIFI_PROFILE_SAVE_FAILED",
    };
    return keys;
}

bool HasTextFallback(const TString<char>& key)
{
    return FindFallback(key) != nullptr;
}

TString<wchar_t> TextFallbackDescription(const TString<char>& key)
{
    const TextFallback* f = FindFallback(key);
    if (!f)
        return TString<wchar_t>();
    if (f->earlierKey)
        return L"the text of " + Toolkit::UTF8::ToUNICODE(TString<char>(f->earlierKey));
    if (!*f->text)
        return L"nothing";
    return L"\"" + TString<wchar_t>(f->text) + L"\"";
}

TString<wchar_t> TextWithFallback(const Appearance& appearance, const TString<char>& key)
{
    const TextFallback* f = FindFallback(key);
    if (!f || appearance.IsStrExist(key))
        return appearance.GetStr(key);
    return f->earlierKey ? appearance.GetStr(TString<char>(f->earlierKey)) : TString<wchar_t>(f->text);
}

} // namespace UIKit
