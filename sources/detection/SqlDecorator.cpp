#include "detection/SqlDecorator.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Detection {

const TString<wchar_t> SqlDecorator::c_strDatabaseName(L"devicesParameters.db");

#define KX_DECORATION_COLUMNS                                                                                      \
    "SELECT di.features, di.transport, di.protocol, di.multiplexgroup, di.powerport, di.singlethreadchecking, "   \
    "di.forcerecheck, di.waitallready, di.protocolevents, s.override, s.inputbuffersize, s.outputbuffersize, "    \
    "s.readwritedelay, s.parity, s.outxctsflow, s.outxdsrflow, s.dtrcontrol, s.dsrsensitivity, "                  \
    "s.txcontinueonxoff, s.outx, s.inx, s.rtscontrol, s.xofflim, s.xonlim, s.bytesize, s.paritymode, s.stopbits, " \
    "s.xonchar, s.xoffchar, s.readintervaltimeout, s.readtotaltimeoutmultiplier, s.readtotaltimeoutconstant, "    \
    "s.writetotaltimeoutmultiplier, s.writetotaltimeoutconstant, s.speed1, s.speed2, s.speed3 "                   \
    "FROM DecorationDeviceInformation AS di INNER JOIN DecorationSerialConfiguration AS s ON s.id = "              \
    "di.decorationserialconfigurationid INNER JOIN DecorationDevice as d ON d.ID = i.DecorationDeviceID "

const TString<char> SqlDecorator::c_strInterfaceRequest(
    KX_DECORATION_COLUMNS "AND d.bus = ? AND d.vendor = ? AND d.product = ? INNER JOIN DecorationDeviceInterface AS i "
                          "ON i.decorationdeviceinfoid = di.id AND i.interface = ? AND i.plateform = 2 ;");
const TString<char> SqlDecorator::c_strHardwareRequest(
    KX_DECORATION_COLUMNS "AND d.bus = ? INNER JOIN DecorationDeviceInterface AS i ON i.decorationdeviceinfoid = "
                          "di.id AND i.hardware = ? AND i.plateform = 2 ;");

#undef KX_DECORATION_COLUMNS

IDecoratorPtr IDecorator::GetInstance()
{
    return IDecoratorPtr(new SqlDecorator());
}

SqlDecorator::SqlDecorator() : m_strDatabaseName(c_strDatabaseName), m_bMissingLogged(false)
{
    TString<wchar_t> folder;
    if (Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>())
        folder = paths->m_strConfigurationPath;
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, m_strDatabaseName);
    Open(path);
}

SqlDecorator::SqlDecorator(const TString<wchar_t>& path) : m_strDatabaseName(c_strDatabaseName), m_bMissingLogged(false)
{
    Open(path);
}

SqlDecorator::~SqlDecorator()
{
    m_pHardwareRequest = Toolkit::smart_ptr<DB::Request>();
    m_pInterfaceRequest = Toolkit::smart_ptr<DB::Request>();
    m_pDatabase = DB::DatabasePtr();
}

void SqlDecorator::Open(const TString<wchar_t>& path)
{
    // Read-only: a missing file must stay missing, not become an empty
    // database that hides the fault.
    m_pDatabase = DB::DatabasePtr(new DB::Database(path, DB::Database::ReadOnly));
    m_pInterfaceRequest = Toolkit::smart_ptr<DB::Request>(new DB::Request(m_pDatabase, c_strInterfaceRequest));
    m_pHardwareRequest = Toolkit::smart_ptr<DB::Request>(new DB::Request(m_pDatabase, c_strHardwareRequest));
}

namespace {

const size_t c_noPos = TString<wchar_t>::npos;

size_t Find(const TString<wchar_t>& s, wchar_t c, size_t from)
{
    return from == c_noPos ? c_noPos : s.find(c, from);
}

void Set(DB::StringField& field, const TString<wchar_t>& s, size_t from, size_t to)
{
    field.SetUValue(s.substr(from, to == c_noPos ? c_noPos : to - from));
}

} // namespace

void SqlDecorator::ParseInstancePath(const TString<wchar_t>& s, Key& key)
{
    key.bus.Clear();
    key.vendor.Clear();
    key.product.Clear();
    key.interface.Clear();

    const size_t b1 = s.find(L'\\');
    const size_t b2 = Find(s, L'\\', b1 == c_noPos ? c_noPos : b1 + 1);
    if (b1 != c_noPos)
        Set(key.bus, s, 0, b1);

    const size_t u1 = Find(s, L'_', b1);
    const size_t a1 = Find(s, L'&', u1);
    if (a1 != c_noPos && a1 < b2)
        Set(key.vendor, s, u1 + 1, a1);

    const size_t u2 = Find(s, L'_', a1);
    const size_t a2 = Find(s, L'&', u2);
    if (a2 != c_noPos && a2 < b2) {
        Set(key.product, s, u2 + 1, a2);
        const size_t u3 = Find(s, L'_', a2);
        const size_t b3 = Find(s, L'\\', u3);
        if (b3 != c_noPos)
            Set(key.interface, s, u3 + 1, b3);
        else
            key.interface.SetUValue(L"00");
    } else {
        const size_t b3 = Find(s, L'\\', u2);
        if (b3 != c_noPos)
            Set(key.product, s, u2 + 1, b3);
        key.interface.SetUValue(L"00");
    }

    if (!key.vendor.HasValue() && !key.product.HasValue()) {
        key.vendor.Clear();
        key.product.Clear();
        const size_t c1 = s.find(L'\\');
        const size_t c2 = Find(s, L'\\', c1 == c_noPos ? c_noPos : c1 + 1);
        if (c2 != c_noPos)
            Set(key.vendor, s, c1 + 1, c2);
        const size_t start = c2 == c_noPos ? 0 : c2 + 1;
        const size_t c3 = s.find(L'\\', start);
        if (c3 != c_noPos) {
            Set(key.product, s, start, c3);
        } else {
            const size_t amp = s.find(L'&', start);
            Set(key.product, s, start, amp);
        }
        key.interface.SetUValue(L"00");
    }
}

bool SqlDecorator::Decorate(const TString<wchar_t>& instancePath, PortInfo& info)
{
    if (!IsOpened()) {
        if (!m_bMissingLogged) {
            TString<wchar_t> message;
            m_pDatabase->GetErrorMessage(message);
            KX_LOG_ERROR("Missing device parameters database " << m_pDatabase->GetPath() << " : " << message);
            m_bMissingLogged = true;
        }
        return false;
    }
    ParseInstancePath(instancePath, m_Key);
    // Built-in serial ports and network cards carry no USB vendor: whatever
    // the tables say, they are never taken for modems, so no AT command is
    // ever written to them.
    if (m_Key.bus.HasValue() && m_Key.bus.GetValue() == "USB" && m_Key.vendor.HasValue() &&
        m_Key.vendor.GetValue() == "0000")
        return false;
    *m_pInterfaceRequest << m_Key.bus << m_Key.vendor << m_Key.product << m_Key.interface;
    if (QueryInterfaceProfile(m_pInterfaceRequest, info)) {
        KX_LOG_INFO(" Interface profile found.");
        return true;
    }
    *m_pHardwareRequest << m_Key.bus << m_Key.vendor;
    return QueryInterfaceProfile(m_pHardwareRequest, info);
}

bool SqlDecorator::QueryInterfaceProfile(Toolkit::smart_ptr<DB::Request> request, PortInfo& info)
{
    const int result = request->Execute();
    if (result == DB::Request::c_iDone)
        return false;
    if (result != DB::Request::c_iRow) {
        TString<wchar_t> message;
        request->GetErrorMessage(message);
        KX_LOG_ERROR("Error while retrieving decoration from DB : " << message);
        return false;
    }
    // Fresh fields for every row: a NULL column gives 0 or false, never the
    // value of the port decorated before.
    DB::DataField<int> features, transport, protocol, multiplexGroup;
    DB::DataField<bool> powerPort, singleThread, forceRecheck, waitAllReady, protocolEvents;
    DB::DataField<bool> override, parity, outxCts, outxDsr;
    DB::DataField<int> inputBuffer, outputBuffer, readWriteDelay, dtrControl;
    DB::DataField<bool> dsrSensitivity, txContinueOnXoff, outX, inX;
    DB::DataField<int> rtsControl, xoffLim, xonLim, byteSize, parityMode, stopBits, xonChar, xoffChar;
    DB::DataField<int> readInterval, readMultiplier, readConstant, writeMultiplier, writeConstant;
    DB::DataField<int> speed1, speed2, speed3;
    *request >> features >> transport >> protocol >> multiplexGroup >> powerPort >> singleThread >> forceRecheck >>
        waitAllReady >> protocolEvents >> override >> inputBuffer >> outputBuffer >> readWriteDelay >> parity >>
        outxCts >> outxDsr >> dtrControl >> dsrSensitivity >> txContinueOnXoff >> outX >> inX >> rtsControl >>
        xoffLim >> xonLim >> byteSize >> parityMode >> stopBits >> xonChar >> xoffChar >> readInterval >>
        readMultiplier >> readConstant >> writeMultiplier >> writeConstant >> speed1 >> speed2 >> speed3;
    // Let the statement go, so the file is not kept locked between scans.
    request->Reset();

    info.features = static_cast<Features>(features.GetValue());
    info.transport = static_cast<uint32_t>(transport.GetValue());
    info.protocol = static_cast<PortProtocol>(protocol.GetValue());
    info.multiplexGroup = static_cast<uint8_t>(multiplexGroup.GetValue());
    info.powerPort = powerPort.GetValue();
    info.singleThreadChecking = singleThread.GetValue();
    info.forceRecheck = forceRecheck.GetValue();
    info.waitAllReady = waitAllReady.GetValue();
    info.protocolEvents = protocolEvents.GetValue();

    ComCore::SerialTransportConfiguration& c = info.serialSettings;
    c.override = override.GetValue();
    c.inputBufferSize = static_cast<uint32_t>(inputBuffer.GetValue());
    c.outputBufferSize = static_cast<uint32_t>(outputBuffer.GetValue());
    c.readWriteDelay = static_cast<uint32_t>(readWriteDelay.GetValue());
    c.parity = parity.GetValue();
    c.outxCtsFlow = outxCts.GetValue();
    c.outxDsrFlow = outxDsr.GetValue();
    c.dtrControl = static_cast<uint32_t>(dtrControl.GetValue());
    c.dsrSensitivity = dsrSensitivity.GetValue();
    c.txContinueOnXoff = txContinueOnXoff.GetValue();
    c.outX = outX.GetValue();
    c.inX = inX.GetValue();
    c.rtsControl = rtsControl.GetValue();
    c.xoffLim = static_cast<uint16_t>(xoffLim.GetValue());
    c.xonLim = static_cast<uint16_t>(xonLim.GetValue());
    c.byteSize = static_cast<uint8_t>(byteSize.GetValue());
    c.parityMode = static_cast<uint32_t>(parityMode.GetValue());
    c.stopBits = static_cast<uint32_t>(stopBits.GetValue());
    c.xonChar = static_cast<char>(xonChar.GetValue());
    c.xoffChar = static_cast<char>(xoffChar.GetValue());
    c.readIntervalTimeout = static_cast<uint32_t>(readInterval.GetValue());
    c.readTotalTimeoutMultiplier = static_cast<uint32_t>(readMultiplier.GetValue());
    c.readTotalTimeoutConstant = static_cast<uint32_t>(readConstant.GetValue());
    c.writeTotalTimeoutMultiplier = static_cast<uint32_t>(writeMultiplier.GetValue());
    c.writeTotalTimeoutConstant = static_cast<uint32_t>(writeConstant.GetValue());
    c.speeds.clear();
    // A NULL speed is no speed (speed code 0 would hang the line up).
    for (const DB::DataField<int>* speed : {&speed1, &speed2, &speed3})
        if (speed->HasValue())
            c.speeds.push_back(static_cast<ComCore::SerialPortSpeed>(speed->GetValue()));

    info.serialNumber = 0;
    info.manufacturer.clear();
    info.model.clear();
    return true;
}

} // namespace Detection
