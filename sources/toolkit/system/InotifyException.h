// The one error type of the inotify wrapper, thrown by value. Carries the
// throwing operation's full signature with the failure text, an errno value
// and the object that threw (null for the constructor of Inotify and the
// static operations).
#pragma once

#include "toolkit/core/Export.h"

#include <string>

namespace Toolkit {

class KX_EXPORT InotifyException
{
public:
    InotifyException(const std::string& message, int errorNumber, void* source)
        : m_Message(message), m_ErrorNumber(errorNumber), m_pSource(source)
    {
    }

    const std::string& GetMessage() const { return m_Message; }
    int GetErrorNumber() const { return m_ErrorNumber; }
    void* GetSource() const { return m_pSource; }

private:
    std::string m_Message;
    int m_ErrorNumber;
    void* m_pSource;
};

} // namespace Toolkit

// Builds the message from the enclosing function's full signature.
#define KX_INOTIFY_THROW(text, errorNumber, source) \
    throw ::Toolkit::InotifyException(std::string(__PRETTY_FUNCTION__) + ": " + (text), (errorNumber), (source))
