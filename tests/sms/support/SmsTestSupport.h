// What the SMS tests share: SMS-DELIVER PDUs as a modem stores them (a
// service-centre field first), made by the project's encoder: the encoder
// writes the user data (and a part's concatenation header, SetHeader) of
// an SMS-SUBMIT, which is framed here as the SMS-DELIVER a sender's message
// arrives as, with the service centre's time stamp; and the reference's
// (python3-gammu) reading of them.
#pragma once

#include "support/GammuOracle.h"

#include <string>
#include <vector>

namespace smstest {

// The service centre's time stamp of a PDU: local fields and the zone in
// quarters of an hour.
struct Stamp
{
    int year = 2024, month = 5, day = 17, hour = 9, minute = 30, second = 0, quarters = 8;
};

// One SMS-DELIVER from `sender`: a single message, or with `total` > 0 the
// part `sequence` of `total` of the concatenated message `reference`.
std::string DeliverPdu(const std::wstring& sender, const std::wstring& text, int reference = 0, int total = 0,
                       int sequence = 0, const Stamp& stamp = Stamp());

// `text` cut into `total` parts of equal length (the last takes the rest),
// each an SMS-DELIVER part of reference `reference`.
std::vector<std::string> DeliverParts(const std::wstring& sender, const std::wstring& text, int reference,
                                      int total, const Stamp& stamp = Stamp());

// A delivery report (SMS-STATUS-REPORT) for `recipient` with status octet
// `status`, service-centre field first.
std::string StatusReportPdu(const std::wstring& recipient, unsigned char status);

// What python3-gammu's LinkSMS makes of the PDUs: one text per message.
std::vector<std::wstring> GammuLinkedTexts(const std::vector<std::string>& pdus);

// Every value of the dictionary "SmsExt" of a preferences file, read with
// the sqlite3 tool, one "SmsExt/<sub>/<key>/<name>=<value>" line each,
// sorted; empty when the file has none.
std::vector<std::string> ExtendedDataLines(const std::string& file);
// The same for any top-level dictionary `dictionary`.
std::vector<std::string> DictionaryLines(const std::string& file, const std::string& dictionary);

} // namespace smstest
