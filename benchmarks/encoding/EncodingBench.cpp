// PDU coding rates: decode and encode of a full 160-character 7-bit
// message, a full 70-character UCS-2 message and one part of a concatenated
// message, and the part count of a 1,000-character text (the compose screen
// asks for it on every keystroke). Items per second are PDUs (or counts).
// With libgammu the same work runs through it in the same process, so the
// ratio is on one screen.
#include "encoding/PduDecoder.h"
#include "encoding/PduEncoder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#ifdef KX_BENCH_GAMMU
#include <gammu.h>
#endif

using Encoding::Pdu;
using Encoding::PduDecoder;
using Encoding::PduEncoder;
using Toolkit::smart_ptr;

namespace {

const std::wstring& Text7Bit()
{
    static const std::wstring text = [] {
        std::wstring t;
        while (t.size() < 160)
            t += L"Meet at the station, 6pm. ";
        t.resize(160);
        return t;
    }();
    return text;
}

const std::wstring& TextUcs2()
{
    static const std::wstring text = [] {
        std::wstring t;
        while (t.size() < 70)
            t += L"\u0412\u0441\u0442\u0440\u0435\u0447\u0430 \u0432 6 ";
        t.resize(70);
        return t;
    }();
    return text;
}

// Two parts: the second carries a header and 153 codes.
const std::wstring& TextConcat()
{
    static const std::wstring text = Text7Bit() + Text7Bit().substr(0, 146);
    return text;
}

const std::wstring& Text1000()
{
    static const std::wstring text = [] {
        std::wstring t;
        while (t.size() < 1000)
            t += Text7Bit();
        t.resize(1000);
        return t;
    }();
    return text;
}

std::vector<smart_ptr<Pdu>> Encode(const std::wstring& text)
{
    PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    encoder.SetSmsc(L"+33612000000", false);
    encoder.SetRecipient(L"+33698765432");
    encoder.SetValidityPeriod(Encoding::ValidityPeriod::Maximum);
    encoder.SetText(text);
    std::vector<smart_ptr<Pdu>> pdus;
    encoder.Encode(pdus);
    return pdus;
}

void Decode(benchmark::State& state, const smart_ptr<Pdu>& pdu)
{
    for (auto _ : state) {
        PduDecoder decoder;
        benchmark::DoNotOptimize(decoder.Decode(pdu, false, false));
        benchmark::DoNotOptimize(decoder.GetText().size());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Decode7Bit160(benchmark::State& state) { Decode(state, Encode(Text7Bit())[0]); }
void BM_DecodeUcs2_70(benchmark::State& state) { Decode(state, Encode(TextUcs2())[0]); }
void BM_DecodeConcatPart(benchmark::State& state) { Decode(state, Encode(TextConcat())[1]); }

void EncodeText(benchmark::State& state, const std::wstring& text)
{
    size_t pdus = 0;
    for (auto _ : state) {
        std::vector<smart_ptr<Pdu>> out = Encode(text);
        pdus += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(pdus));
}

void BM_Encode7Bit160(benchmark::State& state) { EncodeText(state, Text7Bit()); }
void BM_EncodeUcs2_70(benchmark::State& state) { EncodeText(state, TextUcs2()); }
void BM_EncodeConcat(benchmark::State& state) { EncodeText(state, TextConcat()); }

void BM_PartCount1000(benchmark::State& state)
{
    PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.GetPduCount(Text1000()));
    state.SetItemsProcessed(state.iterations());
    state.counters["parts"] = encoder.GetPduCount(Text1000());
}

BENCHMARK(BM_Decode7Bit160);
BENCHMARK(BM_DecodeUcs2_70);
BENCHMARK(BM_DecodeConcatPart);
BENCHMARK(BM_Encode7Bit160);
BENCHMARK(BM_EncodeUcs2_70);
BENCHMARK(BM_EncodeConcat);
BENCHMARK(BM_PartCount1000);

#ifdef KX_BENCH_GAMMU

// libgammu's text form: UCS-2, high octet first, two zero octets at the end.
std::vector<unsigned char> GammuText(const std::wstring& text)
{
    std::vector<unsigned char> out;
    for (wchar_t c : text) {
        out.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
        out.push_back(static_cast<unsigned char>(c & 0xFF));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

void GammuDecode(benchmark::State& state, const smart_ptr<Pdu>& pdu)
{
    GSM_SMSMessage sms;
    for (auto _ : state) {
        GSM_SetDefaultSMSData(&sms);
        benchmark::DoNotOptimize(
            GSM_DecodePDUFrame(GSM_GetGlobalDebug(), &sms, pdu->GetBytes(), pdu->GetLength(), nullptr, TRUE));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Gammu_Decode7Bit160(benchmark::State& state) { GammuDecode(state, Encode(Text7Bit())[0]); }
void BM_Gammu_DecodeUcs2_70(benchmark::State& state) { GammuDecode(state, Encode(TextUcs2())[0]); }
void BM_Gammu_DecodeConcatPart(benchmark::State& state) { GammuDecode(state, Encode(TextConcat())[1]); }

// Splitting with GSM_EncodeMultiPartSMS, then one submit frame per part:
// the same steps as our Encode (libgammu's frame lacks the service centre
// octets a modem wants, the one difference).
void GammuEncode(benchmark::State& state, const std::wstring& text)
{
    std::vector<unsigned char> buffer = GammuText(text);
    std::vector<unsigned char> smsc = GammuText(L"+33612000000");
    std::vector<unsigned char> number = GammuText(L"+33698765432");
    static GSM_MultiPartSMSInfo info;
    static GSM_MultiSMSMessage sms;
    unsigned char frame[512];
    size_t pdus = 0;
    for (auto _ : state) {
        GSM_ClearMultiPartSMSInfo(&info);
        info.EntriesNum = 1;
        info.Class = -1;
        info.Entries[0].ID = SMS_ConcatenatedAutoTextLong;
        info.Entries[0].Buffer = buffer.data();
        GSM_EncodeMultiPartSMS(GSM_GetGlobalDebug(), &info, &sms);
        for (int i = 0; i < sms.Number; ++i) {
            GSM_SMSMessage& part = sms.SMS[i];
            part.PDU = SMS_Submit;
            part.SMSC.Location = 0;
            part.SMSC.Validity.Format = SMS_Validity_RelativeFormat;
            part.SMSC.Validity.Relative = SMS_VALID_Max_Time;
            CopyUnicodeString(part.SMSC.Number, smsc.data());
            CopyUnicodeString(part.Number, number.data());
            int length = 0;
            GSM_EncodeSMSFrame(GSM_GetGlobalDebug(), &part, frame, PHONE_SMSSubmit, &length, TRUE);
            benchmark::DoNotOptimize(length);
        }
        pdus += static_cast<size_t>(sms.Number);
    }
    state.SetItemsProcessed(static_cast<int64_t>(pdus));
}

void BM_Gammu_Encode7Bit160(benchmark::State& state) { GammuEncode(state, Text7Bit()); }
void BM_Gammu_EncodeUcs2_70(benchmark::State& state) { GammuEncode(state, TextUcs2()); }
void BM_Gammu_EncodeConcat(benchmark::State& state) { GammuEncode(state, TextConcat()); }

void BM_Gammu_PartCount1000(benchmark::State& state)
{
    std::vector<unsigned char> buffer = GammuText(Text1000());
    static GSM_MultiPartSMSInfo info;
    static GSM_MultiSMSMessage sms;
    for (auto _ : state) {
        GSM_ClearMultiPartSMSInfo(&info);
        info.EntriesNum = 1;
        info.Class = -1;
        info.Entries[0].ID = SMS_ConcatenatedAutoTextLong;
        info.Entries[0].Buffer = buffer.data();
        GSM_EncodeMultiPartSMS(GSM_GetGlobalDebug(), &info, &sms);
        benchmark::DoNotOptimize(sms.Number);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["parts"] = sms.Number;
}

BENCHMARK(BM_Gammu_Decode7Bit160);
BENCHMARK(BM_Gammu_DecodeUcs2_70);
BENCHMARK(BM_Gammu_DecodeConcatPart);
BENCHMARK(BM_Gammu_Encode7Bit160);
BENCHMARK(BM_Gammu_EncodeUcs2_70);
BENCHMARK(BM_Gammu_EncodeConcat);
BENCHMARK(BM_Gammu_PartCount1000);

#endif

} // namespace
