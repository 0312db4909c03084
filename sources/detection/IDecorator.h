// IDecorator: adds what the device parameters database knows about a kind
// of port (features, transport, protocol, serial settings...) to a port's
// information, keyed by its instance path.
#pragma once

#include "detection/Port.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Detection {

class IDecorator;
typedef Toolkit::smart_ptr<IDecorator> IDecoratorPtr;

class KX_EXPORT IDecorator
{
public:
    virtual ~IDecorator() {}
    // True when a row was found and copied; false leaves `info` unchanged.
    virtual bool Decorate(const TString<wchar_t>& instancePath, PortInfo& info) = 0;
    // A new database decorator.
    static IDecoratorPtr GetInstance();
};

} // namespace Detection
