// UIKit::GeneratorTable: the control classes a UI plug-in registers with the
// control factory, each by the name the appearance packs use and the
// function that makes its generator. A plug-in keeps one table in
// registration order, adds it from Activate once its descriptor is read and
// removes it from Deactivate; a name another plug-in took first keeps that
// plug-in's generator (the factory's rule). GUI thread only.
#pragma once

#include "UI/toolkit/factory/ICtrlFactoryGenerator.h"
#include "toolkit/core/Export.h"

#include <vector>

namespace UIKit {

// One registered control class and how its generator is made.
struct GeneratorRow
{
    const wchar_t* name;
    ICtrlFactoryGenerator* (*make)();
};

typedef std::vector<GeneratorRow> GeneratorTable;

// The `make` of a row whose generator is built by default.
template <class G>
ICtrlFactoryGenerator* MakeGenerator()
{
    return new G;
}

// Each row's generator made and added to the control factory, in table
// order; nothing without a factory.
KX_EXPORT void AddGenerators(const GeneratorTable& table);
// Each row's name removed from the control factory; nothing without one.
KX_EXPORT void RemoveGenerators(const GeneratorTable& table);

} // namespace UIKit
