// A dial-up (PPP) link that takes the modem's port away from the AT side:
// opening it closes the AT protocol below (one open count less on its
// transport, which releases the tty at 0); closing it opens it again.
#pragma once

#include "comcore/IProtocol.h"
#include "toolkit/core/Export.h"

namespace ComCore {

class KX_EXPORT DialupProtocol : public IProtocol
{
public:
    DialupProtocol() {}
    virtual ~DialupProtocol() {}

    // Both need `lowerChannel`; without one they fail with code 7 / 8.
    virtual bool Open();
    virtual bool Close();
    // Nothing goes through a dial-up link here: false, error untouched.
    virtual bool Write(const unsigned char*, unsigned int, unsigned int) { return false; }
    virtual bool Read(unsigned char*, unsigned int, unsigned int&, unsigned int) { return false; }
};

} // namespace ComCore
