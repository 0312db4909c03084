// Pims::Item: a leaf of the folder tree (adding a child to it does
// nothing). Threads and ownership as Pims::Component's.
#pragma once

#include "pims/Component.h"

namespace Pims {

class KX_EXPORT Item final : public Component
{
public:
    Item(const TString<wchar_t>& name, PimVersion::Pim pim) : Component(name, pim), m_iReserved(0) {}

private:
    // Kept by the source's layout; this library neither sets nor reads it.
    int32_t m_iReserved;
};

} // namespace Pims
