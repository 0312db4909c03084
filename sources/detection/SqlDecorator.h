// SqlDecorator: port decoration from the decoration tables of
// "devicesParameters.db" in the configuration folder, opened read-only.
// Prepared statements and fields are members: one thread at a time.
#pragma once

#include "db/DataField.h"
#include "db/Database.h"
#include "db/Request.h"
#include "db/StringField.h"
#include "detection/IDecorator.h"
#include "toolkit/core/Export.h"

namespace Detection {

class KX_EXPORT SqlDecorator : public IDecorator
{
public:
    // The database in the configuration folder of Toolkit::PathManager.
    SqlDecorator();
    // The database at `path` (tests, tools).
    explicit SqlDecorator(const TString<wchar_t>& path);
    virtual ~SqlDecorator();

    virtual bool Decorate(const TString<wchar_t>& instancePath, PortInfo& info);
    bool QueryInterfaceProfile(Toolkit::smart_ptr<DB::Request> request, PortInfo& info);

    // The key taken from an instance path: bus, vendor, product and
    // interface (a field without value matches no row).
    struct Key
    {
        DB::StringField bus;
        DB::StringField vendor;
        DB::StringField product;
        DB::StringField interface;
    };
    static void ParseInstancePath(const TString<wchar_t>& instancePath, Key& key);

    bool IsOpened() const { return m_pDatabase && m_pDatabase->IsOpened(); }

    static const TString<wchar_t> c_strDatabaseName;
    static const TString<char> c_strInterfaceRequest;
    static const TString<char> c_strHardwareRequest;

private:
    void Open(const TString<wchar_t>& path);

    TString<wchar_t> m_strDatabaseName;
    DB::DatabasePtr m_pDatabase;
    Toolkit::smart_ptr<DB::Request> m_pInterfaceRequest;
    Toolkit::smart_ptr<DB::Request> m_pHardwareRequest;
    Key m_Key;
    bool m_bMissingLogged;
};

} // namespace Detection
