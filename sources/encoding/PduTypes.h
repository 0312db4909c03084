// The values that the decoded fields of a short message hold. They are this
// system's own numbering; the PDU coders map them from and to the bit codings
// of the transfer layer.
#pragma once

#include "toolkit/core/Export.h"

namespace Encoding {

struct KX_EXPORT NumberingPlan
{
    enum NPI : int
    {
        Unknown = 0,
        IsdnTelephone = 1,
        Data = 2,
        Telex = 3,
        National = 4,
        Private = 5,
        Ermes = 6,
        ReservedForExtension = 7
    };
};

struct KX_EXPORT TypeOfNumber
{
    enum TON : int
    {
        Unknown = 1,
        International = 2,
        Alphanumeric = 5,
        Reserved = 7
    };
};

struct KX_EXPORT MessageTypeIndicator
{
    enum TP_MTI_Type : int
    {
        Reserved = 0,
        SmsSubmit = 1,
        SmsDeliver = 2,
        SmsStatusReport = 3
    };
};

struct KX_EXPORT MessageClass
{
    enum Class : int
    {
        Class0 = 0,
        Class1 = 1,
        Class2 = 2,
        Class3 = 3,
        NoClass = 4
    };
};

struct KX_EXPORT Alphabet
{
    enum Encoding : int
    {
        Gsm7Bit = 0,
        Data8Bit = 1,
        UCS2 = 2,
        Reserved = 3
    };
};

// Coding groups of the data coding scheme.
struct KX_EXPORT CodingGroup
{
    enum Group : int
    {
        GeneralDataCoding = 0,
        MessageWaitingDiscard = 1,
        MessageWaitingStoreGsm = 2,
        MessageWaitingStoreUcs2 = 3,
        DataCodingMessageClass = 4
    };
};

struct KX_EXPORT ValidityPeriod
{
    enum TP_VP_Period : int
    {
        OneHour = 0,
        TwoHours = 1,
        SixHours = 2,
        TwelveHours = 3,
        OneDay = 4,
        OneWeek = 5,
        Maximum = 6
    };
};

} // namespace Encoding
