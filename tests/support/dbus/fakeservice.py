"""Helpers shared by the fake D-Bus services of the tests.

A fake service is a small dbus-python program run with /usr/bin/python3
(Debian's python3-dbus and python3-gi). It connects to the private buses
the test started (their addresses come on the command line), exports its
objects, owns its names last (so that a test waiting for a name finds the
objects in place), records what it is asked in a calls file, and runs until
SIGTERM.

    import fakeservice
    bus = fakeservice.connect(address)
    obj = MyObject(bus, '/org/example/Object')
    name = fakeservice.own(bus, 'org.example.Service')
    fakeservice.run()

Control methods that make a fake emit a signal live on the interface
CONTROL, so a test calls them with dbus-send.
"""

import signal

import dbus
import dbus.bus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

CONTROL = 'org.kxtest.Control'

DBusGMainLoop(set_as_default=True)


def connect(address):
    """A connection to the bus at address, served by the GLib loop."""
    return dbus.bus.BusConnection(address)


def own(bus, name):
    """Owns name on bus; keep the result alive as long as the name is held."""
    return dbus.service.BusName(name, bus=bus, do_not_queue=True)


class Recorder:
    """Appends one line per call to a file the test reads."""

    def __init__(self, path):
        self.path = path

    def add(self, *words):
        if not self.path:
            return
        with open(self.path, 'a', encoding='utf-8') as f:
            f.write(' '.join(str(w) for w in words) + '\n')


def run():
    """Runs the loop until SIGTERM or SIGINT."""
    loop = GLib.MainLoop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
    loop.run()
