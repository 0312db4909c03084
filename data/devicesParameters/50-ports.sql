-- Port decoration tables: what is known about each kind of port (features,
-- transport, protocol, multiplex group, behaviour flags and serial settings),
-- keyed by bus, vendor, product and interface of the port's instance path, or
-- by bus and hardware name. Only rows with plateform 2 are read on Linux.
--
-- Speeds are termios speed codes (13 = B9600, 4097 = B57600, 4098 = B115200).
-- Features: 0x10000 AT command port, 0x1 data calls (dialling), 0x8 SMS,
-- 0x2 SIM phonebook, 0x100000 NDIS, 0x200 firmware port.
-- Transport: 1 serial, 2 network interface, 3 none. Protocol: 1 AT, 5 AT
-- without serial number.

CREATE TABLE DecorationSerialConfiguration (
  id INTEGER PRIMARY KEY,
  override INTEGER, inputbuffersize INTEGER, outputbuffersize INTEGER, readwritedelay INTEGER,
  parity INTEGER, outxctsflow INTEGER, outxdsrflow INTEGER, dtrcontrol INTEGER, dsrsensitivity INTEGER,
  txcontinueonxoff INTEGER, outx INTEGER, inx INTEGER, rtscontrol INTEGER, xofflim INTEGER, xonlim INTEGER,
  bytesize INTEGER, paritymode INTEGER, stopbits INTEGER, xonchar INTEGER, xoffchar INTEGER,
  readintervaltimeout INTEGER, readtotaltimeoutmultiplier INTEGER, readtotaltimeoutconstant INTEGER,
  writetotaltimeoutmultiplier INTEGER, writetotaltimeoutconstant INTEGER,
  speed1 INTEGER, speed2 INTEGER, speed3 INTEGER
);

CREATE TABLE DecorationDeviceInformation (
  id INTEGER PRIMARY KEY,
  decorationserialconfigurationid INTEGER REFERENCES DecorationSerialConfiguration(id),
  features INTEGER, transport INTEGER, protocol INTEGER, multiplexgroup INTEGER,
  powerport INTEGER, singlethreadchecking INTEGER, forcerecheck INTEGER, waitallready INTEGER,
  protocolevents INTEGER
);

CREATE TABLE DecorationDevice (
  ID INTEGER PRIMARY KEY,
  bus TEXT NOT NULL, vendor TEXT, product TEXT
);

CREATE TABLE DecorationDeviceInterface (
  DecorationDeviceID INTEGER NOT NULL REFERENCES DecorationDevice(ID),
  decorationdeviceinfoid INTEGER NOT NULL REFERENCES DecorationDeviceInformation(id),
  interface TEXT, hardware TEXT, plateform INTEGER NOT NULL
);
CREATE INDEX DecorationDeviceInterfaceByDevice ON DecorationDeviceInterface(DecorationDeviceID, interface);

-- Serial settings: 1 raw modem line at 115200 then 57600 then 9600; 2 a
-- diagnostics line at 115200 without flow control or buffer limits.
INSERT INTO DecorationSerialConfiguration VALUES
  (1, 1, 4096, 4096, 10, 0, 0, 0, 1, 0, 0, 0, 0, 1, 512, 2048, 8, 0, 0, 17, 19, 0, 0, 2000, 0, 2000, 4098, 4097, 13),
  (2, 1, 1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 8, 0, 0, NULL, NULL, 0, 0, 500, 0, 500, 4098, NULL, NULL);

-- Port kinds.
INSERT INTO DecorationDeviceInformation VALUES
  (1, 1, 65547, 1, 1, 0, 0, 0, 0, 0, 1),        -- AT command port that dials, own channel
  (2, 1, 65546, 1, 1, 1, 0, 1, 0, 0, 0),        -- second AT port, checked on one thread per modem
  (3, 2, 512, 1, 0, 2, 0, 0, 0, 0, 0),          -- diagnostics / firmware port, not probed
  (4, 1, 1048576, 2, 0, 3, 0, 0, 0, 0, 0),      -- NDIS network interface
  (5, 1, 65547, 1, 5, 0, 0, 0, 1, 0, 1),        -- AT port that dials and may not give its serial number
  (6, 1, 65536, 1, 1, 0, 1, 0, 0, 0, 0),        -- power port: never probed
  (7, 1, 66059, 1, 1, 0, 0, 0, 0, 0, 1);        -- AT port that dials and takes firmware (0x200)

-- Devices: a single-port cdc_acm modem, a three-port modem, a modem with an
-- NDIS interface and a high interface number, the ports of the sierra
-- driver (by driver name), the hardware-name anchor (no sample row uses it:
-- a hardware row decorates every interface of the vendor, network ones
-- too) and a modem with an AT port and a network interface.
INSERT INTO DecorationDevice VALUES
  (1, 'USB', '1BBB', '0017'),
  (2, 'USB', '12D1', '1001'),
  (3, 'USB', '1199', '68A3'),
  (4, 'ROOT', 'TTY', 'SIERRA'),
  (5, 'USB', NULL, NULL),
  (6, 'USB', '05C6', '9000'),
  (7, 'USB', '1BBB', '00F0');

INSERT INTO DecorationDeviceInterface VALUES
  (1, 1, '00', NULL, 2),
  (2, 1, '00', NULL, 2),
  (2, 3, '01', NULL, 2),
  (2, 2, '02', NULL, 2),
  (3, 5, '00', NULL, 2),
  (3, 4, '0A', NULL, 2),
  (3, 3, '00', NULL, 1),
  (4, 5, '00', NULL, 2),
  (6, 1, '03', NULL, 2),
  (6, 4, '04', NULL, 2),
  (7, 7, '00', NULL, 2);
