-- Test model of the network type selection: a copy of the generic modem's
-- settings (device 1) that offers the selection of the radio technology
-- through ^SYSCFG, which the tests' scripted modem answers:
--   460 "KX-NETSEL"
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (460, 'KX-NETSEL', 'KX-NETSEL', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (460, 1, 460, 'Network selection test modem');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT 460, S.KeyIdx, S.Value FROM DeviceSettings AS S WHERE S.DeviceIndex = 1;

DELETE FROM DeviceSettings WHERE DeviceIndex = 460
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE
        (GroupIdx = 1 AND KeyName IN ('GetNetworkSelectionMode_CMD', 'SetNetworkSelectionMode_CMD'))
        OR (GroupIdx = 11 AND KeyName = 'HasNetworkSelectionSupport'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (460, 1, 'GetNetworkSelectionMode_CMD', 2, NULL, 'AT^SYSCFG?'),
    (460, 1, 'GetNetworkSelectionMode_REP', 2, NULL, '^\^SYSCFG: (?<mode>\d+),(?<acqorder>\d+)'),
    (460, 1, 'SetNetworkSelectionMode_CMD', 2, NULL, 'AT^SYSCFG={mode},{acqorder},3FFFFFFF,1,2'),
    (460, 11, 'HasNetworkSelectionSupport', 0, 1, NULL);
