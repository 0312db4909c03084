#include "UI/toolkit/plugins/GeneratorTable.h"

#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

void AddGenerators(const GeneratorTable& table)
{
    if (Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>()) {
        for (const GeneratorRow& row : table)
            factory->AddGenerator(row.name, CtrlFactoryGeneratorPtr(row.make()));
    }
}

void RemoveGenerators(const GeneratorTable& table)
{
    if (Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>()) {
        for (const GeneratorRow& row : table)
            factory->RemoveGenerator(row.name);
    }
}

} // namespace UIKit
