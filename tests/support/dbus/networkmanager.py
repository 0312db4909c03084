"""The tests' one model of NetworkManager 0.7 and 0.8 on a system bus.

Three services, each run by fake_networkmanager.py in a process of its own
so that a test can restart one of them:

- "nm": NetworkManager's main object (devices, sleep state, wireless switch,
  activation and deactivation), its devices with their wireless interface
  and access points, and the active connections it makes;
- "settings": the system settings service "org.freedesktop.NetworkManager-
  SystemSettings" (AddConnection, ListConnections, NewConnection, and one
  object per connection with GetSettings, GetSecrets, Delete, Updated and
  Removed); it keeps its connections in a state file, so a restart keeps
  them as the real service keeps its key files;
- "hal": HAL's device objects, at the devices' Udi paths (not at
  NetworkManager's paths), with GetPropertyString("net.interface").

Values go on the bus with NetworkManager's exact types (dbus.UInt32,
dbus.Byte, byte arrays for SSIDs). A model file (JSON) describes the
machine; every call received is appended to the calls file as one line:
"<service> <Method> <arguments>". The hashes a client adds are written as
typed JSON (see typed()), keys sorted, so a test compares them whole.

Where a client's timing depends on it, the model does what NetworkManager
0.7 and 0.8 do, waiting for no client:
- ActivateConnection starts the activation at once, at the model's speed:
  "instant" runs it whole before the reply (the connection may be activated
  when the client learns its path), "fast" one step per turn of the loop
  after the reply, "slow" one step every "step_ms". The device goes
  prepare, config, need-auth (for a secured connection: the secrets are
  asked of the settings service with GetSecrets), prepare, config, IP
  config and activated, or failed and disconnected when the secrets do not
  fit the access point's key; the active connection's state follows the
  device's (activating, activated, unknown).
- Property changes (the active connections' list, an active connection's
  state) go out batched in one PropertiesChanged from the idle loop, as
  NetworkManager sends them; a device's StateChanged goes out at once.
- GetSettings never carries secrets; GetSecrets does.
- AddConnection checks the connection (an SSID of 1 to 32 bytes, keys of a
  valid length) and may be refused for want of privileges.
Signals that tests make the fake send through the CONTROL interface go out
at once.
"""

import hashlib
import json

import dbus
import dbus.service
from gi.repository import GLib

from fakeservice import CONTROL

NM_NAME = 'org.freedesktop.NetworkManager'
NM_PATH = '/org/freedesktop/NetworkManager'
NM_IFACE = 'org.freedesktop.NetworkManager'
DEVICE_IFACE = 'org.freedesktop.NetworkManager.Device'
WIRELESS_IFACE = 'org.freedesktop.NetworkManager.Device.Wireless'
AP_IFACE = 'org.freedesktop.NetworkManager.AccessPoint'
ACTIVE_IFACE = 'org.freedesktop.NetworkManager.Connection.Active'
PROPS_IFACE = 'org.freedesktop.DBus.Properties'

SETTINGS_NAME = 'org.freedesktop.NetworkManagerSystemSettings'
SETTINGS_PATH = '/org/freedesktop/NetworkManagerSettings'
SETTINGS_IFACE = 'org.freedesktop.NetworkManagerSettings'
SETTINGS_SYSTEM_IFACE = 'org.freedesktop.NetworkManagerSettings.System'
CONNECTION_IFACE = 'org.freedesktop.NetworkManagerSettings.Connection'
SECRETS_IFACE = 'org.freedesktop.NetworkManagerSettings.Connection.Secrets'

HAL_NAME = 'org.freedesktop.Hal'
HAL_DEVICE_IFACE = 'org.freedesktop.Hal.Device'

# NetworkManager 0.7/0.8 numbers.
STATE_ASLEEP = 1
STATE_CONNECTED = 3
DEVICE_DISCONNECTED, DEVICE_PREPARE, DEVICE_CONFIG = 3, 4, 5
DEVICE_NEED_AUTH, DEVICE_IP_CONFIG, DEVICE_ACTIVATED, DEVICE_FAILED = 6, 7, 8, 9
REASON_UNKNOWN, REASON_NONE, REASON_NO_SECRETS, REASON_REMOVED, REASON_USER = 0, 1, 7, 36, 39
ACTIVE_UNKNOWN, ACTIVE_ACTIVATING, ACTIVE_ACTIVATED = 0, 1, 2

SPEEDS = ('instant', 'fast', 'slow')

# The settings service's errors.
NOT_PRIVILEGED = SETTINGS_SYSTEM_IFACE + '.NotPrivileged'
INVALID_CONNECTION = SETTINGS_SYSTEM_IFACE + '.InvalidConnection'

# What GetSettings leaves out and GetSecrets gives, by setting.
SECRET_KEYS = {
    '802-11-wireless-security': ('wep-key0', 'wep-key1', 'wep-key2', 'wep-key3', 'psk', 'leap-password'),
    '802-1x': ('password', 'pin', 'psk', 'private-key-password', 'phase2-private-key-password'),
}


def error(name, text):
    return dbus.exceptions.DBusException(text, name=name)


# ---------------------------------------------------------------- typed JSON

def typed(value):
    """A D-Bus value as JSON that keeps its type: ["u", 7], ["ay", "hex"],
    ["as", [...]], dictionaries as {key: typed value}."""
    if isinstance(value, dbus.Dictionary):
        return {str(k): typed(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.ByteArray)):
        sig = getattr(value, 'signature', None) or 'y'
        if sig == 'y' or isinstance(value, dbus.ByteArray):
            return ['ay', bytes(bytearray(int(b) for b in value)).hex()]
        return ['a' + sig, [typed(v)[1] for v in value]]
    for kind, code in ((dbus.Boolean, 'b'), (dbus.Byte, 'y'), (dbus.UInt32, 'u'), (dbus.Int32, 'i'),
                       (dbus.UInt64, 't'), (dbus.Int64, 'x'), (dbus.ObjectPath, 'o'), (dbus.String, 's')):
        if isinstance(value, kind):
            if code == 'b':
                return [code, bool(value)]
            if code in ('o', 's'):
                return [code, str(value)]
            return [code, int(value)]
    return ['?', repr(value)]


def untyped(item):
    """The D-Bus value typed() wrote."""
    code, value = item
    if code == 'ay':
        return dbus.Array([dbus.Byte(b) for b in bytes.fromhex(value)], signature='y')
    if code.startswith('a'):
        return dbus.Array([untyped([code[1:], v]) for v in value], signature=code[1:])
    return {'b': dbus.Boolean, 'y': dbus.Byte, 'u': dbus.UInt32, 'i': dbus.Int32, 't': dbus.UInt64,
            'x': dbus.Int64, 'o': dbus.ObjectPath, 's': dbus.String}[code](value)


def settings_from_typed(data):
    return dbus.Dictionary({s: dbus.Dictionary({k: untyped(v) for k, v in props.items()}, signature='sv')
                            for s, props in data.items()}, signature='sa{sv}')


def dump(hash_):
    return json.dumps(typed(hash_), sort_keys=True, separators=(',', ':'))


def setting(hash_, name, key, default=None):
    props = hash_.get(name, {})
    return props[key] if key in props else default


# ---------------------------------------------------------------- keys

def expected_wep_keys(key):
    """The key forms NetworkManager's supplicant would accept for a WEP
    network whose key was given as `key`: hex digits as they are, 5 or 13
    characters as their bytes, a passphrase through the 104-bit MD5 hash."""
    raw = key.encode('utf-8')
    if len(raw) in (10, 26):
        return {key.lower()}
    if len(raw) in (5, 13):
        return {raw.hex()}
    if not raw:
        return set()
    repeated = bytes(raw[i % len(raw)] for i in range(64))
    return {hashlib.md5(repeated).digest()[:13].hex()}


def expected_psks(key, ssid):
    """A WPA passphrase is taken whole (NetworkManager 0.8) or as the
    802.11i PSK derived from it (0.7 clients derive it themselves)."""
    raw = key.encode('utf-8')
    if len(raw) == 64:
        return {key.lower()}
    return {key, hashlib.pbkdf2_hmac('sha1', raw, ssid, 4096, 32).hex()}


# ---------------------------------------------------------------- objects

def without_secrets(settings):
    """The hash as GetSettings gives it: every secret left out."""
    out = dbus.Dictionary({}, signature='sa{sv}')
    for name, props in settings.items():
        secret = SECRET_KEYS.get(str(name), ())
        out[name] = dbus.Dictionary({k: v for k, v in props.items() if str(k) not in secret}, signature='sv')
    return out


def secrets_of(settings, name):
    """GetSecrets' answer for one setting: {name: {secret: value}}."""
    props = settings.get(name, {})
    secret = SECRET_KEYS.get(str(name), ())
    return dbus.Dictionary({name: dbus.Dictionary({k: v for k, v in props.items() if str(k) in secret},
                                                  signature='sv')}, signature='sa{sv}')


def is_hex(text):
    return all(c in '0123456789abcdefABCDEF' for c in text)


def invalid_setting(settings):
    """What makes a new connection invalid for the settings service (its
    property's name), or None."""
    connection = settings.get('connection', {})
    for key in ('id', 'uuid', 'type'):
        if not str(connection.get(key, '')):
            return 'connection.' + key
    if str(connection['type']) != '802-11-wireless':
        return None
    ssid = setting(settings, '802-11-wireless', 'ssid')
    if ssid is None or not 1 <= len(ssid) <= 32:
        return '802-11-wireless.ssid'
    security = settings.get('802-11-wireless-security')
    if security is None:
        return None
    if 'key-mgmt' not in security:
        return '802-11-wireless-security.key-mgmt'
    psk = security.get('psk')
    if psk is not None:
        psk = str(psk)
        if not (8 <= len(psk) <= 63 or (len(psk) == 64 and is_hex(psk))):
            return '802-11-wireless-security.psk'
    for index in range(4):
        key = security.get('wep-key%d' % index)
        if key is not None:
            key = str(key)
            if not ((len(key) in (10, 26) and is_hex(key)) or len(key) in (5, 13)):
                return '802-11-wireless-security.wep-key%d' % index
    return None


# ---------------------------------------------------------------- objects

class PropertiesObject(dbus.service.Object):
    """An object with org.freedesktop.DBus.Properties over self.props
    ({interface: {name: typed D-Bus value}}). notify() changes a property
    and sends it, with the others changed meanwhile, in one
    PropertiesChanged of that interface from the idle loop."""

    # Members of the properties interface that get no answer (a
    # NetworkManager that stopped answering), for every object.
    hanging = set()

    def __init__(self, bus, path, recorder):
        super().__init__(bus, path)
        self.path = path
        self.recorder = recorder
        self.props = {}
        self.pending = {}
        self.exported = True

    @dbus.service.method(PROPS_IFACE, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        self.recorder.add('nm', 'Get', self.path, interface, name)
        props = self.props.get(str(interface), {})
        if str(name) not in props:
            raise error('org.freedesktop.DBus.Error.InvalidArgs', 'No such property ' + str(name))
        return props[str(name)]

    @dbus.service.method(PROPS_IFACE, in_signature='s', out_signature='a{sv}', async_callbacks=('reply', 'fail'))
    def GetAll(self, interface, reply, fail):
        self.recorder.add('nm', 'GetAll', self.path, interface)
        if 'GetAll' in PropertiesObject.hanging:
            return
        reply(dbus.Dictionary(self.props.get(str(interface), {}), signature='sv'))

    def notify(self, interface, name, value):
        self.props.setdefault(interface, {})[name] = value
        if not self.pending:
            GLib.idle_add(self.flush)
        self.pending.setdefault(interface, {})[name] = value

    def flush(self):
        pending, self.pending = self.pending, {}
        if self.exported:
            for interface, changed in pending.items():
                self.emit_changed(interface, dbus.Dictionary(changed, signature='sv'))
        return False

    def emit_changed(self, interface, changed):
        pass

    def withdraw(self):
        """Off the bus, after the changes still pending."""
        self.flush()
        self.exported = False
        self.remove_from_connection()


class AccessPoint(PropertiesObject):
    def __init__(self, bus, path, recorder, model):
        super().__init__(bus, path, recorder)
        self.model = model
        if 'ssid_hex' in model:
            ssid = bytes.fromhex(model['ssid_hex'])
        else:
            ssid = model.get('ssid', '').encode('utf-8')
        self.ssid = ssid
        props = {
            'Flags': dbus.UInt32(model.get('flags', 0)),
            'WpaFlags': dbus.UInt32(model.get('wpa', 0)),
            'RsnFlags': dbus.UInt32(model.get('rsn', 0)),
            'Ssid': dbus.Array([dbus.Byte(b) for b in ssid], signature='y'),
            'Frequency': dbus.UInt32(model.get('frequency', 2412)),
            'Mode': dbus.UInt32(model.get('mode', 2)),
            'MaxBitrate': dbus.UInt32(54000),
            'Strength': dbus.Byte(model.get('strength', 50)),
        }
        if model.get('bssid') is not None:
            props['HwAddress'] = dbus.String(model['bssid'])
        for name in model.get('omit', []):
            props.pop(name, None)
        self.props = {AP_IFACE: props}

    @dbus.service.signal(AP_IFACE, signature='a{sv}')
    def PropertiesChanged(self, properties):
        pass


class Device(PropertiesObject):
    def __init__(self, bus, path, recorder, model, nm):
        super().__init__(bus, path, recorder)
        self.model = model
        self.nm = nm
        self.access_points = []
        self.state = DEVICE_DISCONNECTED
        # The active connection the device works for.
        self.active = None
        device = {
            'Udi': dbus.String(model.get('udi', '')),
            'Interface': dbus.String(model.get('interface', '')),
            'Driver': dbus.String(model.get('driver', 'fake')),
            'DeviceType': dbus.UInt32(model.get('type', 2)),
            'State': dbus.UInt32(self.state),
            'Managed': dbus.Boolean(True),
        }
        for name in model.get('omit', []):
            device.pop(name, None)
        self.props = {DEVICE_IFACE: device}
        if device.get('DeviceType', 0) == 2:
            self.props[WIRELESS_IFACE] = {
                'HwAddress': dbus.String(model.get('hwaddress', '00:11:22:33:44:55')),
                'Mode': dbus.UInt32(2),
                'Bitrate': dbus.UInt32(54000),
                'ActiveAccessPoint': dbus.ObjectPath('/'),
            }

    def is_wireless(self):
        return int(self.props[DEVICE_IFACE].get('DeviceType', 0)) == 2

    @dbus.service.method(WIRELESS_IFACE, out_signature='ao')
    def GetAccessPoints(self):
        self.recorder.add('nm', 'GetAccessPoints', self.path)
        if not self.is_wireless():
            raise error('org.freedesktop.DBus.Error.UnknownMethod', 'not a wireless device')
        return dbus.Array([dbus.ObjectPath(ap.path) for ap in self.access_points], signature='o')

    @dbus.service.signal(WIRELESS_IFACE, signature='o')
    def AccessPointAdded(self, path):
        pass

    @dbus.service.signal(WIRELESS_IFACE, signature='o')
    def AccessPointRemoved(self, path):
        pass

    @dbus.service.signal(DEVICE_IFACE, signature='uuu')
    def StateChanged(self, new_state, old_state, reason):
        pass

    def move(self, new_state, reason=REASON_NONE):
        """The device's new state, at once on the bus; its active connection
        follows."""
        old = self.state
        self.state = new_state
        self.props[DEVICE_IFACE]['State'] = dbus.UInt32(new_state)
        self.StateChanged(dbus.UInt32(new_state), dbus.UInt32(old), dbus.UInt32(reason))
        if self.active is not None:
            self.active.follow(new_state)
            if new_state <= DEVICE_DISCONNECTED:
                self.active = None


class ActiveConnection(PropertiesObject):
    def __init__(self, bus, path, recorder, service, connection, device, specific):
        super().__init__(bus, path, recorder)
        self.device = device
        self.state = ACTIVE_UNKNOWN
        self.props = {ACTIVE_IFACE: {
            'ServiceName': dbus.String(service),
            'Connection': dbus.ObjectPath(connection),
            'SpecificObject': dbus.ObjectPath(specific),
            'Devices': dbus.Array([dbus.ObjectPath(device.path)], signature='o'),
            'State': dbus.UInt32(ACTIVE_UNKNOWN),
            'Default': dbus.Boolean(False),
        }}

    @dbus.service.signal(ACTIVE_IFACE, signature='a{sv}')
    def PropertiesChanged(self, properties):
        pass

    def emit_changed(self, interface, changed):
        self.PropertiesChanged(changed)

    def follow(self, device_state):
        """The state an active connection takes from its device's."""
        if DEVICE_PREPARE <= device_state <= DEVICE_IP_CONFIG:
            state = ACTIVE_ACTIVATING
        elif device_state == DEVICE_ACTIVATED:
            state = ACTIVE_ACTIVATED
        else:
            state = ACTIVE_UNKNOWN
        if state != self.state:
            self.state = state
            self.notify(ACTIVE_IFACE, 'State', dbus.UInt32(state))

    def move(self, state):
        """A state sent at once (the tests' control)."""
        self.state = state
        self.props[ACTIVE_IFACE]['State'] = dbus.UInt32(state)
        self.PropertiesChanged(dbus.Dictionary({'State': dbus.UInt32(state)}, signature='sv'))


class Activation:
    """One activation as NetworkManager runs it, step by step: run() gives
    a generator whose every step is one turn of NetworkManager's loop."""

    def __init__(self, nm, ac, settings, ap):
        self.nm = nm
        self.ac = ac
        self.device = ac.device
        self.settings = settings
        self.ap = ap

    def forced(self):
        return self.ap.model.get('outcome') if self.ap is not None else None

    def secret_setting(self):
        """The setting whose secrets the activation needs, or None."""
        if '802-11-wireless-security' not in self.settings:
            return None
        if str(setting(self.settings, '802-11-wireless-security', 'key-mgmt', '')) == 'wpa-eap':
            return '802-1x'
        return '802-11-wireless-security'

    def steps(self):
        device = self.device
        if self.forced() == 'silent':
            return
        device.move(DEVICE_PREPARE)
        yield
        device.move(DEVICE_CONFIG)
        yield
        name = self.secret_setting()
        if name is not None:
            device.move(DEVICE_NEED_AUTH)
            yield
            secrets = self.nm.ask_secrets(self.ac, name)
            opened = secrets is not None and self.fits(secrets)
        else:
            opened = self.forced() != 'wrong-key'
        if not opened:
            device.move(DEVICE_FAILED, REASON_NO_SECRETS)
            yield
            device.move(DEVICE_DISCONNECTED)
            self.nm.drop_active(self.ac)
            return
        if name is not None:
            # With the secrets, the activation starts again.
            device.move(DEVICE_PREPARE)
            yield
            device.move(DEVICE_CONFIG)
            yield
        device.move(DEVICE_IP_CONFIG)
        yield
        device.move(DEVICE_ACTIVATED)

    def fits(self, secrets):
        """Whether the secrets open the access point: its forced outcome,
        else its key against the secrets' psk or WEP key."""
        forced = self.forced()
        if forced:
            return forced == 'success'
        key = self.ap.model.get('key') if self.ap is not None else None
        if key is None:
            return True
        psk = setting(secrets, '802-11-wireless-security', 'psk')
        wep = setting(secrets, '802-11-wireless-security', 'wep-key0')
        if psk is not None:
            return str(psk) in expected_psks(key, self.ap.ssid)
        if wep is not None:
            return str(wep).lower() in expected_wep_keys(key)
        return False


class NetworkManager(PropertiesObject):
    """NetworkManager's main object with the devices of the model."""

    def __init__(self, bus, recorder, model=None):
        super().__init__(bus, NM_PATH, recorder)
        model = model or {}
        self.bus = bus
        self.version = model.get('version', '0.8')
        self.speed = model.get('speed', 'fast')
        self.step_ms = int(model.get('step_ms', 200))
        self.devices = []
        self.active = []
        self.ap_count = 0
        self.ac_count = 0
        self.device_count = 0
        self.activation_error = model.get('activation_error')
        self.deactivation_error = model.get('deactivation_error')
        self.deactivation_silent = False
        # NetworkManager drops the active connection this long after the
        # device's state says disconnected.
        self.deactivation_delay_ms = 0
        main = {
            'State': dbus.UInt32(model.get('state', STATE_CONNECTED)),
            'WirelessEnabled': dbus.Boolean(model.get('wireless_enabled', True)),
            'WirelessHardwareEnabled': dbus.Boolean(True),
            'ActiveConnections': dbus.Array([], signature='o'),
        }
        if model.get('version_property'):
            main['Version'] = dbus.String(model['version_property'])
        self.props = {NM_IFACE: main}
        for device in model.get('devices', []):
            self.add_device(device)

    def emit_changed(self, interface, changed):
        self.PropertiesChanged(changed)

    # -- model changes

    def add_device(self, model):
        path = model.get('path') or '%s/Devices/%d' % (NM_PATH, self.device_count)
        self.device_count += 1
        device = Device(self.bus, path, self.recorder, model, self)
        self.devices.append(device)
        for ap in model.get('access_points', []):
            self.add_access_point(device, ap)
        return device

    def add_access_point(self, device, model):
        self.ap_count += 1
        path = model.get('path') or '%s/AccessPoint/%d' % (NM_PATH, self.ap_count)
        ap = AccessPoint(self.bus, path, self.recorder, model)
        device.access_points.append(ap)
        return ap

    def find_device(self, path):
        return next((d for d in self.devices if d.path == str(path)), None)

    def find_active(self, path):
        return next((a for a in self.active if a.path == str(path)), None)

    def set_main(self, name, value):
        self.notify(NM_IFACE, name, value)

    def publish_active(self):
        self.set_main('ActiveConnections',
                      dbus.Array([dbus.ObjectPath(a.path) for a in self.active], signature='o'))

    def drop_active(self, ac):
        if ac in self.active:
            self.active.remove(ac)
            if ac.device.active is ac:
                ac.device.active = None
            self.publish_active()
            ac.withdraw()

    def end_on_device(self, device):
        """What a new activation does first: the device's connection ends."""
        ac = device.active
        if ac is None:
            return
        device.move(DEVICE_DISCONNECTED)
        self.drop_active(ac)

    def ask_secrets(self, ac, name):
        """The connection's secrets of setting `name`, from its settings
        service; None when it does not give them."""
        service = str(ac.props[ACTIVE_IFACE]['ServiceName'])
        path = str(ac.props[ACTIVE_IFACE]['Connection'])
        interface = SECRETS_IFACE if self.version == '0.8' else CONNECTION_IFACE
        self.recorder.add('nm', 'AskSecrets', path, name)
        try:
            proxy = self.bus.get_object(service, path)
            return proxy.GetSecrets(name, dbus.Array([], signature='s'), False, dbus_interface=interface,
                                    timeout=10)
        except dbus.exceptions.DBusException as e:
            self.recorder.add('nm', 'NoSecrets', e.get_dbus_name())
            return None

    def run(self, activation):
        """Runs the activation's steps at the model's speed."""
        steps = activation.steps()
        if self.speed == 'instant':
            for _ in steps:
                pass
            return

        def step():
            try:
                next(steps)
            except StopIteration:
                return False
            schedule()
            return False

        def schedule():
            if self.speed == 'slow':
                GLib.timeout_add(self.step_ms, step)
            else:
                GLib.idle_add(step)
        schedule()

    # -- the bus interface

    @dbus.service.method(NM_IFACE, out_signature='ao')
    def GetDevices(self):
        self.recorder.add('nm', 'GetDevices')
        return dbus.Array([dbus.ObjectPath(d.path) for d in self.devices], signature='o')

    @dbus.service.method(NM_IFACE, in_signature='sooo', out_signature='o')
    def ActivateConnection(self, service, connection, device_path, specific):
        self.recorder.add('nm', 'ActivateConnection', service, connection, device_path, specific)
        if self.activation_error:
            raise error('org.freedesktop.NetworkManager.Error', self.activation_error)
        if int(self.props[NM_IFACE]['State']) == STATE_ASLEEP:
            raise error('org.freedesktop.NetworkManager.Error', 'NetworkManager is asleep')
        device = self.find_device(device_path)
        if device is None or not device.is_wireless():
            raise error('org.freedesktop.NetworkManager.Error.UnknownDevice', 'no device ' + str(device_path))
        ap = next((a for a in device.access_points if a.path == str(specific)), None)
        if str(specific) != '/' and ap is None:
            raise error('org.freedesktop.NetworkManager.Error', 'no access point ' + str(specific))
        try:
            proxy = self.bus.get_object(str(service), str(connection))
            settings = proxy.GetSettings(dbus_interface=CONNECTION_IFACE, timeout=10)
        except dbus.exceptions.DBusException as e:
            raise error('org.freedesktop.NetworkManager.Error.UnknownConnection', str(e))
        if '802-11-wireless' not in settings:
            raise error('org.freedesktop.NetworkManager.Error.ConnectionInvalid',
                        'connection not compatible with device')
        self.end_on_device(device)
        self.ac_count += 1
        ac = ActiveConnection(self.bus, '%s/ActiveConnection/%d' % (NM_PATH, self.ac_count), self.recorder,
                              str(service), str(connection), device, str(specific))
        self.active.append(ac)
        device.active = ac
        self.recorder.add('nm', 'Activated', ac.path, self.speed)
        self.publish_active()
        self.run(Activation(self, ac, settings, ap))
        return dbus.ObjectPath(ac.path)

    @dbus.service.method(NM_IFACE, in_signature='o')
    def DeactivateConnection(self, path):
        self.recorder.add('nm', 'DeactivateConnection', path)
        if self.deactivation_error:
            raise error('org.freedesktop.NetworkManager.Error', self.deactivation_error)
        if self.deactivation_silent:
            return
        ac = self.find_active(path)
        if ac is None:
            raise error('org.freedesktop.NetworkManager.Error.ConnectionNotActive', 'not active: ' + str(path))
        # The device goes down before the reply; the list follows.
        if ac.device.active is ac:
            ac.device.move(DEVICE_DISCONNECTED, REASON_USER)

        def drop():
            self.drop_active(ac)
            return False
        if self.deactivation_delay_ms:
            GLib.timeout_add(self.deactivation_delay_ms, drop)
        else:
            GLib.idle_add(drop)

    @dbus.service.signal(NM_IFACE, signature='u')
    def StateChanged(self, state):
        pass

    @dbus.service.signal(NM_IFACE, signature='a{sv}')
    def PropertiesChanged(self, properties):
        pass

    @dbus.service.signal(NM_IFACE, signature='o')
    def DeviceAdded(self, path):
        pass

    @dbus.service.signal(NM_IFACE, signature='o')
    def DeviceRemoved(self, path):
        pass

    # -- what the tests make happen

    @dbus.service.method(CONTROL, in_signature='u')
    def EmitState(self, state):
        self.PropertiesChanged(dbus.Dictionary({'State': dbus.UInt32(state)}, signature='sv'))

    @dbus.service.method(CONTROL, in_signature='s')
    def EmitStateText(self, text):
        self.PropertiesChanged(dbus.Dictionary({'State': dbus.String(text)}, signature='sv'))

    @dbus.service.method(CONTROL)
    def EmitWithoutState(self):
        self.PropertiesChanged(dbus.Dictionary({'WirelessEnabled': dbus.Boolean(True)}, signature='sv'))

    @dbus.service.method(CONTROL, in_signature='u')
    def SetState(self, state):
        self.props[NM_IFACE]['State'] = dbus.UInt32(state)
        self.StateChanged(dbus.UInt32(state))
        self.PropertiesChanged(dbus.Dictionary({'State': dbus.UInt32(state)}, signature='sv'))

    @dbus.service.method(CONTROL, in_signature='b')
    def SetWirelessEnabled(self, enabled):
        self.props[NM_IFACE]['WirelessEnabled'] = dbus.Boolean(enabled)
        self.PropertiesChanged(dbus.Dictionary({'WirelessEnabled': dbus.Boolean(enabled)}, signature='sv'))

    @dbus.service.method(CONTROL, in_signature='bu')
    def EmitEnabledAndState(self, enabled, state):
        """Both keys in one PropertiesChanged."""
        self.props[NM_IFACE]['WirelessEnabled'] = dbus.Boolean(enabled)
        self.props[NM_IFACE]['State'] = dbus.UInt32(state)
        self.PropertiesChanged(dbus.Dictionary({'WirelessEnabled': dbus.Boolean(enabled),
                                                'State': dbus.UInt32(state)}, signature='sv'))

    @dbus.service.method(CONTROL, in_signature='sb')
    def SetHanging(self, member, hanging):
        """`member` of the properties interface ("GetAll") is left
        unanswered on every object (or answered again)."""
        if hanging:
            PropertiesObject.hanging.add(str(member))
        else:
            PropertiesObject.hanging.discard(str(member))

    @dbus.service.method(CONTROL, in_signature='s')
    def SetSpeed(self, speed):
        """How the next activations run: "instant", "fast" or "slow"."""
        if str(speed) not in SPEEDS:
            raise error('org.kxtest.Error', 'no speed ' + str(speed))
        self.speed = str(speed)

    @dbus.service.method(CONTROL, in_signature='s', out_signature='o')
    def AddDevice(self, model_json):
        device = self.add_device(json.loads(model_json))
        self.DeviceAdded(dbus.ObjectPath(device.path))
        return dbus.ObjectPath(device.path)

    @dbus.service.method(CONTROL, in_signature='o')
    def RemoveDevice(self, path):
        device = self.find_device(path)
        if device is None:
            raise error('org.kxtest.Error', 'no device ' + str(path))
        for ac in [a for a in self.active if a.device is device]:
            if device.active is ac:
                device.move(DEVICE_DISCONNECTED, REASON_REMOVED)
            self.drop_active(ac)
        self.devices.remove(device)
        self.DeviceRemoved(dbus.ObjectPath(device.path))
        for ap in device.access_points:
            ap.remove_from_connection()
        device.remove_from_connection()

    @dbus.service.method(CONTROL, in_signature='os', out_signature='o')
    def AddAccessPoint(self, device_path, model_json):
        device = self.find_device(device_path)
        ap = self.add_access_point(device, json.loads(model_json))
        device.AccessPointAdded(dbus.ObjectPath(ap.path))
        return dbus.ObjectPath(ap.path)

    @dbus.service.method(CONTROL, in_signature='o')
    def RemoveAccessPoint(self, path):
        for device in self.devices:
            for ap in list(device.access_points):
                if ap.path == str(path):
                    device.access_points.remove(ap)
                    device.AccessPointRemoved(dbus.ObjectPath(ap.path))
                    ap.remove_from_connection()

    @dbus.service.method(CONTROL, in_signature='uuuo')
    def EmitDeviceState(self, new_state, old_state, reason, path):
        device = self.find_device(path)
        device.StateChanged(dbus.UInt32(new_state), dbus.UInt32(old_state), dbus.UInt32(reason))

    @dbus.service.method(CONTROL, in_signature='ou')
    def EmitActiveState(self, path, state):
        self.find_active(path).move(state)

    @dbus.service.method(CONTROL, in_signature='o')
    def DropActive(self, path):
        """NetworkManager ends an active connection on its own."""
        ac = self.find_active(path)
        if ac is not None:
            if ac.device.active is ac:
                ac.device.move(DEVICE_DISCONNECTED)
            self.drop_active(ac)

    @dbus.service.method(CONTROL, in_signature='u')
    def SetDeactivationDelay(self, ms):
        self.deactivation_delay_ms = int(ms)

    @dbus.service.method(CONTROL, in_signature='ss')
    def SetError(self, which, text):
        """"activation" or "deactivation" fails with `text` (empty: works);
        "deactivation-silent" (any text) answers and then does nothing."""
        if which == 'activation':
            self.activation_error = text or None
        elif which == 'deactivation-silent':
            self.deactivation_silent = bool(text)
        else:
            self.deactivation_error = text or None


class ConnectionSecrets07(dbus.service.Object):
    """GetSecrets where NetworkManager 0.7 asks: on the connection's own
    interface (a base class, as dbus-python finds a member of one name per
    interface along the class hierarchy)."""

    @dbus.service.method(CONNECTION_IFACE, in_signature='sasb', out_signature='a{sa{sv}}')
    def GetSecrets(self, name, hints, request_new):
        return self.secrets(name)


class SettingsConnection(ConnectionSecrets07):
    def __init__(self, bus, path, recorder, service, settings):
        super().__init__(bus, path)
        self.path = path
        self.recorder = recorder
        self.service = service
        self.settings = settings

    def refused(self):
        if self.path in self.service.failing:
            raise error('org.freedesktop.NetworkManagerSettings.Connection.NotFound', 'refused by the test')

    @dbus.service.method(CONNECTION_IFACE, out_signature='a{sa{sv}}')
    def GetSettings(self):
        self.recorder.add('settings', 'GetSettings', self.path)
        self.refused()
        return without_secrets(self.settings)

    @dbus.service.method(SECRETS_IFACE, in_signature='sasb', out_signature='a{sa{sv}}')
    def GetSecrets(self, name, hints, request_new):
        return self.secrets(name)

    def secrets(self, name):
        self.recorder.add('settings', 'GetSecrets', self.path, name)
        self.refused()
        return secrets_of(self.settings, str(name))

    @dbus.service.method(CONNECTION_IFACE)
    def Delete(self):
        self.recorder.add('settings', 'Delete', self.path)
        self.service.remove(self)

    @dbus.service.signal(CONNECTION_IFACE, signature='a{sa{sv}}')
    def Updated(self, settings):
        pass

    @dbus.service.signal(CONNECTION_IFACE, signature='')
    def Removed(self):
        pass


class SettingsService(dbus.service.Object):
    """The system settings service; its connections live in `state_file`."""

    def __init__(self, bus, recorder, state_file):
        super().__init__(bus, SETTINGS_PATH)
        self.bus = bus
        self.recorder = recorder
        self.state_file = state_file
        self.connections = []
        self.silent = False
        self.refusal = None
        self.failing = set()
        self.count = 0
        for path, data in self.load():
            self.count = max(self.count, int(path.rsplit('/', 1)[1]))
            self.connections.append(SettingsConnection(bus, path, recorder, self, settings_from_typed(data)))

    def load(self):
        if not self.state_file:
            return []
        try:
            with open(self.state_file, encoding='utf-8') as f:
                return json.load(f)
        except (OSError, ValueError):
            return []

    def save(self):
        if self.state_file:
            with open(self.state_file, 'w', encoding='utf-8') as f:
                json.dump([[c.path, typed(c.settings)] for c in self.connections], f)

    def add(self, settings):
        self.count += 1
        connection = SettingsConnection(self.bus, '%s/%d' % (SETTINGS_PATH, self.count), self.recorder, self,
                                        settings)
        self.connections.append(connection)
        self.save()
        return connection

    def remove(self, connection):
        self.connections.remove(connection)
        self.save()
        connection.Removed()
        connection.remove_from_connection()

    @dbus.service.method(SETTINGS_IFACE, out_signature='ao')
    def ListConnections(self):
        self.recorder.add('settings', 'ListConnections')
        return dbus.Array([dbus.ObjectPath(c.path) for c in self.connections], signature='o')

    @dbus.service.signal(SETTINGS_IFACE, signature='o')
    def NewConnection(self, path):
        pass

    @dbus.service.method(SETTINGS_SYSTEM_IFACE, in_signature='a{sa{sv}}')
    def AddConnection(self, settings):
        self.recorder.add('settings', 'AddConnection', dump(settings))
        if self.refusal:
            self.recorder.add('settings', 'Refused', self.refusal)
            raise error(NOT_PRIVILEGED, 'Insufficient privileges.')
        invalid = invalid_setting(settings)
        if invalid:
            self.recorder.add('settings', 'Refused', invalid)
            raise error(INVALID_CONNECTION, 'Invalid connection: ' + invalid)
        connection = self.add(settings)
        if not self.silent:
            GLib.idle_add(lambda: self.NewConnection(dbus.ObjectPath(connection.path)) and False)

    # -- what the tests make happen

    @dbus.service.method(CONTROL, in_signature='b')
    def SetSilent(self, silent):
        """Leaves NewConnection out of AddConnection."""
        self.silent = bool(silent)

    @dbus.service.method(CONTROL, in_signature='b')
    def SetRefusing(self, refusing):
        """AddConnection refused for want of privileges."""
        self.refusal = 'not privileged' if refusing else None

    @dbus.service.method(CONTROL, in_signature='s', out_signature='o')
    def AddForeign(self, typed_json):
        """A connection made by another program, announced as usual."""
        connection = self.add(settings_from_typed(json.loads(typed_json)))
        self.NewConnection(dbus.ObjectPath(connection.path))
        return dbus.ObjectPath(connection.path)

    @dbus.service.method(CONTROL, in_signature='o')
    def Announce(self, path):
        """NewConnection for a connection added while silent."""
        self.NewConnection(dbus.ObjectPath(path))

    @dbus.service.method(CONTROL, in_signature='o')
    def EmitUpdated(self, path):
        connection = next(c for c in self.connections if c.path == str(path))
        connection.Updated(without_secrets(connection.settings))

    @dbus.service.method(CONTROL, in_signature='o')
    def EmitRemoved(self, path):
        """Removed from an object that stays (a stray signal)."""
        connection = next(c for c in self.connections if c.path == str(path))
        connection.Removed()

    @dbus.service.method(CONTROL, in_signature='ob')
    def SetFailing(self, path, failing):
        if failing:
            self.failing.add(str(path))
        else:
            self.failing.discard(str(path))

    @dbus.service.method(CONTROL, out_signature='s')
    def Dump(self):
        return json.dumps([[c.path, typed(c.settings)] for c in self.connections], sort_keys=True)


class HalDevice(dbus.service.Object):
    def __init__(self, bus, path, recorder, interface):
        super().__init__(bus, path)
        self.path = path
        self.recorder = recorder
        self.interface = interface

    @dbus.service.method(HAL_DEVICE_IFACE, in_signature='s', out_signature='s')
    def GetPropertyString(self, key):
        self.recorder.add('hal', 'GetPropertyString', self.path, key)
        if str(key) != 'net.interface':
            raise error('org.freedesktop.Hal.NoSuchProperty', 'No property ' + str(key))
        return dbus.String(self.interface)


def hal_devices(bus, recorder, model):
    """One HAL object per device of the model that names a Udi, answering
    with its "hal_interface" (its interface by default)."""
    devices = []
    for device in model.get('devices', []):
        udi = device.get('udi')
        if udi and device.get('hal', True):
            devices.append(HalDevice(bus, udi, recorder, device.get('hal_interface', device.get('interface', ''))))
    return devices
