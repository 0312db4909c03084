-- Test models of the connection module, each a copy of the generic modem's
-- settings (device 1) with its connection plug-in changed (group 2):
--   41 "KX-CONNTEST"          the test connection plug-in of the tests
--   42 "KX-CONNTEST-WILDCARD" a name with a wildcard: loads nothing
--   43 "KX-CONNTEST-PATH"     a name with a path: loads nothing
--   44 "KX-CONNTEST-MISSING"  a plug-in file that does not exist
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (41, 'KX-CONNTEST', 'KX-CONNTEST', 0),
    (42, 'KX-CONNTEST-WILDCARD', 'KX-CONNTEST-WILDCARD', 0),
    (43, 'KX-CONNTEST-PATH', 'KX-CONNTEST-PATH', 0),
    (44, 'KX-CONNTEST-MISSING', 'KX-CONNTEST-MISSING', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (41, 1, 41, 'Connection module test modem'),
    (42, 1, 42, 'Connection plug-in named by a pattern'),
    (43, 1, 43, 'Connection plug-in named by a path'),
    (44, 1, 44, 'Connection plug-in that does not exist');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 41 AND 44;

DELETE FROM DeviceSettings WHERE DeviceIndex BETWEEN 41 AND 44
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 2 AND KeyName IN ('PluginLib', 'PluginEntry'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (41, 2, 'PluginLib', 2, NULL, 'KXTestConnection.plugin'),
    (41, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (42, 2, 'PluginLib', 2, NULL, '*Connection.plugin'),
    (42, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (43, 2, 'PluginLib', 2, NULL, '../plugins/KXTestConnection.plugin'),
    (43, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (44, 2, 'PluginLib', 2, NULL, 'KXMissingConnection.plugin'),
    (44, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin');
