// A modem for the fuzz targets of the reply readers: its answers come from
// the input, one per command (AnswersTransport), and the models come from
// the build's sample device parameters database, read by the real model
// lookup, so the jobs read the input through the reply patterns a model
// really has.
#pragma once

#include "comcore/ATProtocol.h"
#include "device/configuration/DriverManager.h"
#include "deviceplugins/ReplyFields.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTransports.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kxfuzz {

// An AT engine with the model's configuration on such a modem.
struct AnsweringModem
{
    AnsweringModem(const Devices::Parameters& model, const std::string& input)
        : transport(new AnswersTransport(input)),
          protocol(model.GetCommunicationSettings().m_pATProtocolConfiguration)
    {
        protocol.lowerChannel = transport;
    }

    Toolkit::smart_ptr<AnswersTransport> transport;
    ComCore::ATProtocol protocol;
};

// A model of the sample database ("KX-100" the generic modem, "KX-NETSEL",
// "KX-NDIS"...), read once; the process ends when the database lacks it.
inline const Devices::Parameters& SampleModel(const wchar_t* name)
{
    static const bool ready = [] {
        // The program folders need wxWidgets' standard paths.
        StartWx();
        Toolkit::PathManager::s_pInstance =
            new Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>(new Toolkit::PathManager);
        (*Toolkit::PathManager::s_pInstance)->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(KX_FUZZ_CONFIG_DIR);
        return true;
    }();
    (void)ready;
    static std::map<std::wstring, Devices::ParametersPtr> models;
    Devices::ParametersPtr& model = models[name];
    if (!model) {
        Devices::DriverManager drivers;
        model = drivers.Find(L"KXTEST", name);
        if (!model)
            std::fprintf(stderr, "no model %ls in %s/devicesParameters.db\n", name, KX_FUZZ_CONFIG_DIR);
        KX_FUZZ_CHECK(model);
    }
    return *model;
}

// The named groups of a reply as "name=value" lines (from `first` on), as
// a model whose patterns let anything through would give them.
inline Devices::ReplyFields FieldsOf(const std::vector<std::string>& lines, size_t first = 0)
{
    Devices::ReplyFields fields;
    for (size_t i = first; i < lines.size(); ++i) {
        const size_t eq = lines[i].find('=');
        if (eq != std::string::npos)
            fields.Set(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    return fields;
}

} // namespace kxfuzz
