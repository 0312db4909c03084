-- Test model of live update: a copy of the generic modem's settings
-- (device 1) whose firmware upgrader is the tests' own
-- "KXTestFWUpgrader.plugin" (manufacturer "KXTest"):
--   480 "KX-FW"
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (480, 'KX-FW', 'KX-FW', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (480, 1, 480, 'Live update test modem');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT 480, S.KeyIdx, S.Value FROM DeviceSettings AS S WHERE S.DeviceIndex = 1;

INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (480, 11, 'FirmwarePlugin', 2, NULL, 'KXTest');
