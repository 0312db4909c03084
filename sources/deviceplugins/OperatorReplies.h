// Reading operator replies (+COPS? in its formats, the +COPS=? list, the
// extended operator names) and checking an operator before it is selected.
// The results are OperatorInfo values from which the jobs build their
// Devices::Operator objects. Stateless; any thread.
#pragma once

#include "device/DeviceTypes.h"
#include "deviceplugins/ReplyFields.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace Toolkit {
class RegExp;
}

namespace Devices {

// Names of the groups of operator replies and of the placeholders of
// operator commands.
extern const char* const c_strMode;
extern const char* const c_strFormat;
extern const char* const c_strStatus;
extern const char* const c_strName;
extern const char* const c_strShortName;
extern const char* const c_strCode;
extern const char* const c_strAct;
extern const char* const c_strExtended;

// Access technology of an operator that could not be read (no service).
const int32_t c_iOperatorReadFailed = -2;
const int32_t c_iAccessTechnologyUnknown = -1;

struct OperatorInfo
{
    // UTF-8. With nameType 2 `name` is a numeric code whose name is looked
    // up in the operator database when the operator is built.
    TString<char> name;
    TString<char> shortName;
    TString<char> numericCode;
    uint32_t nameType = 0;
    // 0 automatic, 1 manual selection, 2 not registered, -1 not known.
    int32_t mode = -1;
    // An operator-list entry's status (0 unknown, 1 available, 2 current,
    // 3 forbidden).
    uint32_t status = 0;
    int32_t accessTechnology = c_iAccessTechnologyUnknown;

    // After a failed +COPS? in the information cycle: mode -1, no service.
    static OperatorInfo NoOperator();
    // +COPS? answered without a format or a name: mode 2, no service.
    static OperatorInfo Unregistered();

    bool operator==(const OperatorInfo& o) const;
    bool operator!=(const OperatorInfo& o) const { return !(*this == o); }
};

// The network type an operator's access technology gives: GSM and 2G
// packet groups, 3G, no service for an operator that could not be read,
// unknown otherwise.
uint32_t NetworkTypeOfOperator(const OperatorInfo& op);

// What a reading does to the operator the caller holds.
enum class OperatorChange
{
    Keep,
    Replace,
};

// Information cycle, numeric pass: +COPS? after the numeric format. Needs
// "mode", "format" and "name"; the name is also returned as the numeric
// code for the alphanumeric pass.
OperatorChange ReadCOPSNumeric(const ReplyFields& reply, OperatorInfo& op, TString<char>& numericCode);
// Information cycle, alphanumeric pass; `reply` null when +COPS? failed.
// A failed query keeps the operator that this cycle's numeric pass read
// (`numericRead`); without one it gives the no-operator record.
OperatorChange ReadCOPSAlphanumeric(const ReplyFields* reply, bool numericRead, const TString<char>& numericCode,
                                    OperatorInfo& op);
// One extended-name query ("type", "name"): the trimmed, decoded name;
// false when the reply gives no usable name (ask the next type).
bool ReadXCOPSName(const ReplyFields& reply, TString<char>& name);

// The operator job's +COPS? answer.
struct COPSAnswer
{
    bool hasMode = false;
    uint32_t mode = 0;
    bool hasFormat = false;
    TString<char> format;
    bool hasName = false;
    TString<char> name;
    bool hasAct = false;
    uint32_t act = 0;

    static COPSAnswer Read(const ReplyFields& reply);
    // An answer with an operator in another format than the long name,
    // on a model that can switch the format, is asked again in long names.
    bool WantsLongName(bool modelCanSetFormat) const;
    // The second answer's "format" and "name" where it has them.
    void TakeLongName(const ReplyFields& second);
};
// The operator of an answer (null: the query failed) and the job's result
// code: 3 with a placeholder (mode -1, no service) when the query failed or
// gave no mode; 0 otherwise, an operator with an empty name when there is
// no current operator.
uint32_t OperatorFromCOPS(const COPSAnswer* answer, OperatorInfo& op);

// The entries of a one-line +COPS=? answer: the texts between each "(" and
// the ")" that closes it, in order; "()" is skipped. A ")" inside a name
// ("Op (UK)") does not close the entry. Cutting ends at a "(" that is
// never closed. The trailing lists of modes and formats ("(0-4)", "(0,1,2)")
// come out as entries too and fail the entry pattern.
std::vector<TString<char>> SplitOperatorList(const TString<char>& text);
// One entry's groups ("status", "name", "short", "code", "act"): a missing
// text is empty, a missing status 0, a missing act -1.
OperatorInfo OperatorFromListEntry(const ReplyFields& entry);
// The whole one-line answer read with the model's entry pattern; entries
// that do not match are left out.
std::vector<OperatorInfo> ReadCOPSList(const TString<char>& text, const Toolkit::smart_ptr<Toolkit::RegExp>& entryPattern);

// An operator about to be selected by hand: its code must be 5 or 6 digits
// (MCC and MNC) and its access technology unknown (-1) or a number from 0;
// the "ext" placeholder is then "" or "," and the number. False, and
// nothing is to be sent, otherwise (logged): the code goes into the command
// text, and the placeholder after the closing quote.
bool PrepareOperatorSelection(const TString<char>& code, int32_t accessTechnology, TString<char>& ext);

} // namespace Devices
