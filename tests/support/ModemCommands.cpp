// The standard command set of the scripted modem: the common 27.007 and
// 27.005 commands answered from ModemState, one file per family. Test rules
// are tried first, so a test overrides any of these by adding its own rule.
#include "support/ScriptedModem.h"

namespace kxtest {

void InstallStandardCommands(ScriptedModem& modem)
{
    InstallIdentityCommands(modem);
    InstallSimCommands(modem);
    InstallNetworkCommands(modem);
    InstallSmsCommands(modem);
    InstallPhonebookCommands(modem);
}

} // namespace kxtest
