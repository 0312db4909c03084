// Target pdu: the SMS and cell broadcast PDU codec. Every input is first a
// PDU from the network, as octets and as a modem's hexadecimal text:
// property, the decoders return cleanly whatever the octets say. Then the
// same octets make a text to send: property, the encoder makes as many
// parts as it announced, and they decode back to exactly that text.
#include "encoding/CBMDecoder.h"
#include "encoding/PduDecoder.h"
#include "encoding/PduEncoder.h"
#include "encoding/UCS2Encoding.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void DecodeAsPdu(const uint8_t* data, size_t size)
{
    Toolkit::smart_ptr<Encoding::Pdu> pdu(new Encoding::Pdu(data, static_cast<unsigned int>(size)));
    for (bool noSmsc : {false, true}) {
        Encoding::PduDecoder decoder;
        decoder.Decode(pdu, noSmsc, false);
    }
    Encoding::CBMDecoder page;
    page.Decode(pdu);

    // The same bytes as the hexadecimal text of a modem reply.
    const TString<char> text(reinterpret_cast<const char*>(data), size);
    Encoding::PduDecoder fromText;
    fromText.Decode(Toolkit::smart_ptr<Encoding::Pdu>(new Encoding::Pdu(text)), false, false);
    Encoding::UCS2Encoding::ToUString(text);
}

void EncodeAsText(const uint8_t* data, size_t size)
{
    // Three octets per character, kept to Unicode scalar values; small
    // values stand for the default alphabet's range, which is where the
    // interesting cuts are.
    TString<wchar_t> text;
    for (size_t i = 0; i + 2 < size && text.size() < 700; i += 3) {
        uint32_t c = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
        if (data[i + 2] & 0x80)
            c &= 0x7F;
        c %= 0x110000;
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        text.push_back(static_cast<wchar_t>(c));
    }
    if (text.empty())
        return;
    Encoding::PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    encoder.SetText(text);
    encoder.SetRecipient(L"+3361234");
    const unsigned int count = encoder.GetPduCount(text);
    std::vector<Toolkit::smart_ptr<Encoding::Pdu>> pdus;
    encoder.Encode(pdus);
    KX_FUZZ_CHECK(pdus.size() == count);
    TString<wchar_t> joined;
    for (const auto& pdu : pdus) {
        Encoding::PduDecoder decoder;
        KX_FUZZ_CHECK(decoder.Decode(pdu, false, false));
        joined += decoder.GetText();
    }
    KX_FUZZ_CHECK(joined == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodeAsPdu(data, size);
    EncodeAsText(data, size);
    return 0;
}
