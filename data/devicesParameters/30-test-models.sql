-- Test models of the manufacturer "KXTEST", each a copy of the generic
-- modem's settings with one thing changed:
--   2 "KX-2xx"      found through a regular expression (anchored), own dial string
--   3 "KX-1"        a regular expression without anchors: matches "KX-150",
--                   and "KX-100" too, which the exact model 1 takes first
--   4 "--KX-300"    hidden: never found
--   5 "KX-NOKEY"    lacks the mandatory key SignalError
--   6 "KX-DUP"      holds the key SimMem twice in group 11
--   7 "KX-BADTYPE"  holds keys of the unknown types 7 and -1
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (2, 'KX-2 family', '^KX-2[0-9]{2}$', 1),
    (3, 'KX-1 family', 'KX-1', 1),
    (4, 'KX-300', '--KX-300', 0),
    (5, 'KX-NOKEY', 'KX-NOKEY', 0),
    (6, 'KX-DUP', 'KX-DUP', 0),
    (7, 'KX-BADTYPE', 'KX-BADTYPE', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (2, 1, 2, 'KX-2 family modem'),
    (3, 1, 3, 'KX-1 family modem'),
    (4, 1, 4, 'Hidden modem'),
    (5, 1, 5, 'Modem without signal error'),
    (6, 1, 6, 'Modem with a duplicate key'),
    (7, 1, 7, 'Modem with unknown key types');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 2 AND 7;

-- 2: its own dial string.
DELETE FROM DeviceSettings WHERE DeviceIndex = 2
    AND KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 2 AND KeyName = 'Dial');
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES (2, 2, 'Dial', 2, NULL, '*99#');

-- 5: no signal error value.
DELETE FROM DeviceSettings WHERE DeviceIndex = 5
    AND KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 11 AND KeyName = 'SignalError');

-- 6: a second key named SimMem in group 11, with another memory.
INSERT INTO devicesettingskey (KeyName, KeyType, GroupIdx) VALUES ('SimMem', 2, 11);
INSERT OR IGNORE INTO DeviceSettingsShared (StrValue) VALUES ('XX');
INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value) VALUES
    (6, (SELECT max(KeyIndex) FROM devicesettingskey WHERE GroupIdx = 11 AND KeyName = 'SimMem'),
        (SELECT DataIndex FROM DeviceSettingsShared WHERE StrValue = 'XX'));

-- 7: two keys of types outside 0 to 5.
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (7, 11, 'TypeSevenKey', 7, 1, NULL),
    (7, 11, 'NegativeTypeKey', -1, 1, NULL);
