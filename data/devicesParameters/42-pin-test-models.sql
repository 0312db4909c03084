-- Test model of the PIN change, the PIN request switch and the PIN and PUK
-- entry: a copy of the generic modem's settings (device 1) whose +CPWD,
-- +CLCK "SC" and +CPIN= commands wait 1.5 s for their final result (the
-- generic modem waits 30 s), so a test can stall the scripted modem past
-- that time and wake it soon after:
--   420 "KX-PIN-QUICK"
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (420, 'KX-PIN-QUICK', 'KX-PIN-QUICK', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (420, 1, 420, 'PIN test modem');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT 420, S.KeyIdx, S.Value FROM DeviceSettings AS S WHERE S.DeviceIndex = 1;

-- 0x0F00C000: 15 units of 100 ms up to the final result.
DELETE FROM DeviceSettings WHERE DeviceIndex = 420
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1
                   AND KeyName IN ('ChangePinCode_EXT', 'EnablePinCode_EXT', 'CPIN_S_EXT',
                                   'SetPUKStatus_EXT', 'SetSimCardStatus_EXT'));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (420, 1, 'ChangePinCode_EXT', 1, 251707392, NULL),
    (420, 1, 'EnablePinCode_EXT', 1, 251707392, NULL),
    (420, 1, 'CPIN_S_EXT', 1, 251707392, NULL),
    (420, 1, 'SetPUKStatus_EXT', 1, 251707392, NULL),
    (420, 1, 'SetSimCardStatus_EXT', 1, 251707392, NULL);
