// Three operators for the operator selection scenarios: registered with
// "Gamma Net" (UTRAN), "beta net" offering GSM (lower case: the list sorts
// without case) and a forbidden "Alpha Net".
#pragma once

#include "support/ScriptedModem.h"

namespace kxtest {

inline void SampleOperators(ModemState& st)
{
    st.operators = {
        {"Gamma Net", "GAMMA", "00104", 2, false, false},
        {"beta net", "BETA", "00105", 0, false, false},
        {"Alpha Net", "ALPHA", "00106", 2, true, false},
    };
    st.operatorName = "Gamma Net";
    st.operatorShort = "GAMMA";
    st.operatorNumeric = "00104";
    st.accessTechnology = 2;
}

} // namespace kxtest
