"""Fake desktop services for the system notification tests.

System bus: NetworkManager (the tests' model, tests/support/dbus/
networkmanager.py, without devices) and ConsoleKit
(the manager's GetCurrentSession and the session's ActiveChanged signal).
Session bus: the GNOME session manager (RegisterClient, UnregisterClient)
and the client object it hands out (QueryEndSession, EndSession, Stop,
EndSessionResponse). Every call received is written to the calls file;
the org.kxtest.Control methods make the services emit their signals.
"""

import argparse

import dbus
import dbus.service
from gi.repository import GLib

import fakeservice
import networkmanager
from fakeservice import CONTROL

CK_NAME = 'org.freedesktop.ConsoleKit'
CK_MANAGER_PATH = '/org/freedesktop/ConsoleKit/Manager'
CK_SESSION_PATH = '/org/freedesktop/ConsoleKit/Session1'
SM_NAME = 'org.gnome.SessionManager'
SM_PATH = '/org/gnome/SessionManager'
SM_CLIENT_PATH = '/org/gnome/SessionManager/Client1'
CLIENT_PRIVATE = 'org.gnome.SessionManager.ClientPrivate'


class ConsoleKitManager(dbus.service.Object):
    def __init__(self, bus, calls, delay_ms):
        super().__init__(bus, CK_MANAGER_PATH)
        self.calls = calls
        self.delay_ms = delay_ms

    # A slow ConsoleKit answers after delay_ms, its loop free meanwhile.
    @dbus.service.method('org.freedesktop.ConsoleKit.Manager', out_signature='o',
                         async_callbacks=('reply', 'error'))
    def GetCurrentSession(self, reply, error):
        self.calls.add('GetCurrentSession')

        def answer():
            reply(dbus.ObjectPath(CK_SESSION_PATH))
            return False
        if self.delay_ms > 0:
            GLib.timeout_add(self.delay_ms, answer)
        else:
            answer()


class ConsoleKitSession(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, CK_SESSION_PATH)

    @dbus.service.signal('org.freedesktop.ConsoleKit.Session', signature='b')
    def ActiveChanged(self, active):
        pass

    @dbus.service.method(CONTROL, in_signature='b')
    def EmitActive(self, active):
        self.ActiveChanged(active)


class SessionManager(dbus.service.Object):
    def __init__(self, bus, calls, refuse_unregister):
        super().__init__(bus, SM_PATH)
        self.calls = calls
        self.refuse_unregister = refuse_unregister

    @dbus.service.method(SM_NAME, in_signature='ss', out_signature='o')
    def RegisterClient(self, app_id, startup_id):
        self.calls.add('RegisterClient', app_id, startup_id)
        return dbus.ObjectPath(SM_CLIENT_PATH)

    @dbus.service.method(SM_NAME, in_signature='o')
    def UnregisterClient(self, client):
        self.calls.add('UnregisterClient', client)
        if self.refuse_unregister:
            raise dbus.exceptions.DBusException('refused by the test', name='org.kxtest.Error.Refused')


class Client(dbus.service.Object):
    def __init__(self, bus, calls):
        super().__init__(bus, SM_CLIENT_PATH)
        self.calls = calls

    @dbus.service.signal(CLIENT_PRIVATE, signature='u')
    def QueryEndSession(self, flags):
        pass

    @dbus.service.signal(CLIENT_PRIVATE, signature='u')
    def EndSession(self, flags):
        pass

    @dbus.service.signal(CLIENT_PRIVATE, signature='')
    def Stop(self):
        pass

    @dbus.service.method(CLIENT_PRIVATE, in_signature='bs')
    def EndSessionResponse(self, ok, reason):
        self.calls.add('EndSessionResponse', bool(ok), repr(str(reason)))

    @dbus.service.method(CONTROL)
    def EmitQueryEndSession(self):
        self.QueryEndSession(dbus.UInt32(0))

    @dbus.service.method(CONTROL)
    def EmitEndSession(self):
        self.EndSession(dbus.UInt32(0))

    @dbus.service.method(CONTROL)
    def EmitStop(self):
        self.Stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--system')
    parser.add_argument('--session')
    parser.add_argument('--calls', default='')
    parser.add_argument('--without', action='append', default=[],
                        help='leave out a service: nm, ck or sm')
    parser.add_argument('--refuse-unregister', action='store_true')
    parser.add_argument('--session-delay-ms', type=int, default=0,
                        help='answer GetCurrentSession this much later')
    args = parser.parse_args()

    calls = fakeservice.Recorder(args.calls)
    keep = []
    if args.system:
        system = fakeservice.connect(args.system)
        if 'nm' not in args.without:
            keep.append(networkmanager.NetworkManager(system, calls))
            keep.append(fakeservice.own(system, networkmanager.NM_NAME))
        if 'ck' not in args.without:
            keep.append(ConsoleKitManager(system, calls, args.session_delay_ms))
            keep.append(ConsoleKitSession(system))
            keep.append(fakeservice.own(system, CK_NAME))
    if args.session and 'sm' not in args.without:
        session = fakeservice.connect(args.session)
        keep.append(SessionManager(session, calls, args.refuse_unregister))
        keep.append(Client(session, calls))
        keep.append(fakeservice.own(session, SM_NAME))
    fakeservice.run()


if __name__ == '__main__':
    main()
