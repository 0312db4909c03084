-- Test models of the connection plug-ins, each a copy of the generic
-- modem's settings (device 1) with its connection part changed:
--   45 "KX-PPP"        dials "*99#" on context 3 (the context command names
--                      context 3, the dial number has no context)
--   46 "KX-PPP-NOCTX"  has no CGDCONT_S command: a PPP job must end early
--   47 "KX-NDIS"       NDIS: sets the credentials with +CGAUTH, starts and
--                      stops with +CGACT, and reports its state in
--                      "^NDISSTAT: <n>" lines (0 down, 1 up, 2 connecting,
--                      3 failed) read with the one "ConnectionStatus" pattern
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (45, 'KX-PPP', 'KX-PPP', 0),
    (46, 'KX-PPP-NOCTX', 'KX-PPP-NOCTX', 0),
    (47, 'KX-NDIS', 'KX-NDIS', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (45, 1, 45, 'PPP test modem'),
    (46, 1, 46, 'PPP test modem without context command'),
    (47, 1, 47, 'NDIS test modem');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 45 AND 47;

-- 45: "*99#" on context 3.
DELETE FROM DeviceSettings WHERE DeviceIndex = 45
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 2 AND KeyName IN ('Dial', 'Context'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (45, 2, 'Dial', 2, NULL, '*99#'),
    (45, 2, 'Context', 1, 3, NULL);

-- 46: no context command (an empty text: the model does not support it).
DELETE FROM DeviceSettings WHERE DeviceIndex = 46
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1 AND KeyName LIKE 'CGDCONT\_S\_%' ESCAPE '\');
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (46, 1, 'CGDCONT_S_CMD', 2, NULL, '');

-- 47: NDIS commands and status lines.
DELETE FROM DeviceSettings WHERE DeviceIndex = 47
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1 AND KeyName LIKE 'SetNdisContext\_%' ESCAPE '\');
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (47, 1, 'SetNdisContext_CMD', 2, NULL, 'AT+CGAUTH={cid},{auth},"{user}","{pwd}"'),
    (47, 1, 'SetNdisContext_EXT', 1, 83939328, NULL),
    (47, 2, 'ConnectionStatusToken', 2, NULL, 'NDISSTAT'),
    (47, 2, 'ConnectionStatus', 2, NULL, '^\^NDISSTAT: *(?<status>\d)');
