// libFuzzer entry: every input is a PDU from the network. The decoders must
// return cleanly whatever the octets say.
#include "encoding/CBMDecoder.h"
#include "encoding/PduDecoder.h"
#include "encoding/UCS2Encoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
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
    return 0;
}
