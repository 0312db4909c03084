-- Test models of the device core, copies of the generic modem (device 1)
-- whose device plug-ins are the test plug-in "DeviceTestPlugin.plugin"
-- built with the device tests:
--   40 "KX-DEV"      the three plug-ins, PIN counters through AT+XPINCNT
--   41 "KX-DEV-NOPL" names plug-in files that do not exist
--   42 "KX-DEV-WILD" names its plug-ins with wildcards (refused)
--   43 "KX-DEV-NOCNT" the generic modem's plug-ins, no PIN counters command
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (40, 'KX-DEV', 'KX-DEV', 0),
    (41, 'KX-DEV-NOPL', 'KX-DEV-NOPL', 0),
    (42, 'KX-DEV-WILD', 'KX-DEV-WILD', 0),
    (43, 'KX-DEV-NOCNT', 'KX-DEV-NOCNT', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (40, 1, 40, 'Device core test modem'),
    (41, 1, 41, 'Device core test modem without plug-ins'),
    (42, 1, 42, 'Device core test modem with wildcard plug-in names'),
    (43, 1, 43, 'Device core test modem without PIN counters');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID IN (40, 41, 42, 43);

DELETE FROM DeviceSettings WHERE DeviceIndex IN (40, 41, 42)
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 11
                   AND KeyName IN ('InfoPlugin', 'NetworkPlugin', 'SimPlugin'));
DELETE FROM DeviceSettings WHERE DeviceIndex IN (40, 43)
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1
                   AND KeyName IN ('GetRetryCount_CMD', 'GetRetryCount_REP'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (40, 11, 'InfoPlugin', 2, NULL, 'DeviceTestPlugin.plugin'),
    (40, 11, 'NetworkPlugin', 2, NULL, 'DeviceTestPlugin.plugin'),
    (40, 11, 'SimPlugin', 2, NULL, 'DeviceTestPlugin.plugin'),
    (40, 1, 'GetRetryCount_CMD', 2, NULL, 'AT+XPINCNT'),
    (40, 1, 'GetRetryCount_REP', 2, NULL, '^\+XPINCNT: (?<pin>\d+),(?<pin2>\d+),(?<puk>\d+),(?<puk2>\d+)$'),
    (41, 11, 'InfoPlugin', 2, NULL, 'MissingInfo.plugin'),
    (41, 11, 'NetworkPlugin', 2, NULL, 'MissingNetwork.plugin'),
    (41, 11, 'SimPlugin', 2, NULL, 'MissingSim.plugin'),
    (42, 11, 'InfoPlugin', 2, NULL, '*TestPlugin.plugin'),
    (42, 11, 'NetworkPlugin', 2, NULL, 'DeviceTest?lugin.plugin'),
    (42, 11, 'SimPlugin', 2, NULL, 'DeviceTestPlugin.[p]lugin'),
    (43, 1, 'GetRetryCount_CMD', 2, NULL, '');
