-- Test models of the connection module, each a copy of the generic modem's
-- settings (device 1) with its connection plug-in changed (group 2):
--   410 "KX-CONNTEST"          the test connection plug-in of the tests
--   411 "KX-CONNTEST-WILDCARD" a name with a wildcard: loads nothing
--   412 "KX-CONNTEST-PATH"     a name with a path: loads nothing
--   413 "KX-CONNTEST-MISSING"  a plug-in file that does not exist
--   414 "KX-CONNTEST-ENTRY"    the right file with an entry that is no plug-in
--                              entry ("getpid": any plug-in file resolves it)
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (410, 'KX-CONNTEST', 'KX-CONNTEST', 0),
    (411, 'KX-CONNTEST-WILDCARD', 'KX-CONNTEST-WILDCARD', 0),
    (412, 'KX-CONNTEST-PATH', 'KX-CONNTEST-PATH', 0),
    (413, 'KX-CONNTEST-MISSING', 'KX-CONNTEST-MISSING', 0),
    (414, 'KX-CONNTEST-ENTRY', 'KX-CONNTEST-ENTRY', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (410, 1, 410, 'Connection module test modem'),
    (411, 1, 411, 'Connection plug-in named by a pattern'),
    (412, 1, 412, 'Connection plug-in named by a path'),
    (413, 1, 413, 'Connection plug-in that does not exist'),
    (414, 1, 414, 'Connection plug-in entry that is no entry');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 410 AND 414;

DELETE FROM DeviceSettings WHERE DeviceIndex BETWEEN 410 AND 414
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 2 AND KeyName IN ('PluginLib', 'PluginEntry'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (410, 2, 'PluginLib', 2, NULL, 'KXTestConnection.plugin'),
    (410, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (411, 2, 'PluginLib', 2, NULL, '*Connection.plugin'),
    (411, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (412, 2, 'PluginLib', 2, NULL, '../plugins/KXTestConnection.plugin'),
    (412, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (413, 2, 'PluginLib', 2, NULL, 'KXMissingConnection.plugin'),
    (413, 2, 'PluginEntry', 2, NULL, 'GetConnectionPlugin'),
    (414, 2, 'PluginLib', 2, NULL, 'KXTestConnection.plugin'),
    (414, 2, 'PluginEntry', 2, NULL, 'getpid');
