-- Test models of the firmware upgraders, one per vendor, each a copy of the
-- generic modem's settings (device 1) whose FirmwarePlugin names the
-- vendor's upgrader plug-in, on a port that also takes firmware (features
-- 0x10000 | 0x200, as port kind 7 of the port table decorates it):
--   481 "KX-VARDO"    "Vardo-STE": the firmware-update replies (*EFOTAM,
--                     *EFREQ, *EFLASH) by token and pattern, read within
--                     200 ms (ProtocolEventPeriod)
--   482 "KX-ICERA"    "Icera": the revision read as the group "version"
--   483 "KX-SAMSUNG"  "Samsung"
--   484 "KX-SIERRA"   "Sierra": a boot-loader revision command (107)
--   485 "KX-HUAWEI"   "Huawei"
--   486 "KX-LGE"      "LGE"
-- Commands 105 (ATI) and 106 (AT+CGMR) come from the generic modem.
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (481, 'KX-VARDO', 'KX-VARDO', 0),
    (482, 'KX-ICERA', 'KX-ICERA', 0),
    (483, 'KX-SAMSUNG', 'KX-SAMSUNG', 0),
    (484, 'KX-SIERRA', 'KX-SIERRA', 0),
    (485, 'KX-HUAWEI', 'KX-HUAWEI', 0),
    (486, 'KX-LGE', 'KX-LGE', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (481, 1, 481, 'Vardo-STE firmware test modem'),
    (482, 1, 482, 'Icera firmware test modem'),
    (483, 1, 483, 'Samsung firmware test modem'),
    (484, 1, 484, 'Sierra firmware test modem'),
    (485, 1, 485, 'Huawei firmware test modem'),
    (486, 1, 486, 'LGE firmware test modem');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D
    WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 481 AND 486;

INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (481, 11, 'FirmwarePlugin', 2, NULL, 'Vardo-STE'),
    (482, 11, 'FirmwarePlugin', 2, NULL, 'Icera'),
    (483, 11, 'FirmwarePlugin', 2, NULL, 'Samsung'),
    (484, 11, 'FirmwarePlugin', 2, NULL, 'Sierra'),
    (485, 11, 'FirmwarePlugin', 2, NULL, 'Huawei'),
    (486, 11, 'FirmwarePlugin', 2, NULL, 'LGE'),
    (481, 11, 'UnsolicitedMountResponseToken', 2, NULL, 'EFOTAM'),
    (481, 11, 'UnsolicitedMountResponse_REP', 2, NULL, '^\*EFOTAM: (?<result>.+)$'),
    (481, 11, 'UnsolicitedFreqResponseToken', 2, NULL, 'EFREQ'),
    (481, 11, 'UnsolicitedFreqResponse_REP', 2, NULL, '^\*EFREQ: (?<result>.+)$'),
    (481, 11, 'UnsolicitedFlashResponseToken', 2, NULL, 'EFLASH'),
    (481, 11, 'UnsolicitedFlashResponse_REP', 2, NULL, '^\*EFLASH: (?<result>.+)$');

-- Vardo-STE: replies read within 200 ms.
UPDATE DeviceSettings SET Value = 200 WHERE DeviceIndex = 481
    AND KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 6 AND KeyName = 'ProtocolEventPeriod');

-- Icera: the revision as the group "version".
DELETE FROM DeviceSettings WHERE DeviceIndex = 482
    AND KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1 AND KeyName = 'GetFirmwareRevision_REP');
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (482, 1, 'GetFirmwareRevision_REP', 2, NULL, '^(\+CGMR: )?(?<version>.+)$');

-- Sierra: its boot-loader revision.
DELETE FROM DeviceSettings WHERE DeviceIndex = 484
    AND KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE GroupIdx = 1 AND KeyName = 'GetBootStrapRevision_CMD');
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (484, 1, 'GetBootStrapRevision_CMD', 2, NULL, 'AT!BOOTVERS'),
    (484, 1, 'GetBootStrapRevision_REP', 2, NULL, '^(!BOOTVERS: )?(?<result>.+)$');
