-- Test models of the contacts library, copies of the generic modem (device
-- 1) without device plug-ins, whose SIM phonebook plug-in is the shipped
-- "DeviceSimContactsAdapterLib.plugin". Their write command carries the
-- optional fields ("{ext}"), their read patterns take them, and +CPBR=?
-- may give the three extra lengths (the generic patterns already do):
--   490 "KX-PB"      the range read
--   491 "KX-PB-ONE"  one index at a time ("SingleContactRetrieval")
--   492 "KX-PB-GSM"  the range read, texts in the GSM alphabet ("SimCharset")
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (490, 'KX-PB', 'KX-PB', 0),
    (491, 'KX-PB-ONE', 'KX-PB-ONE', 0),
    (492, 'KX-PB-GSM', 'KX-PB-GSM', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (490, 1, 490, 'Contacts library test modem'),
    (491, 1, 491, 'Contacts library test modem reading one entry at a time'),
    (492, 1, 492, 'Contacts library test modem with GSM texts');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID IN (490, 491, 492);

DELETE FROM DeviceSettings WHERE DeviceIndex IN (490, 491, 492)
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE (GroupIdx = 11
                   AND KeyName IN ('InfoPlugin', 'NetworkPlugin', 'SimPlugin'))
                   OR (GroupIdx = 1 AND KeyName IN ('CPBW_S_CMD', 'CPBR_S_REP', 'CPBR_Q_REP'))
                   OR (GroupIdx = 5 AND KeyName IN ('SingleContactRetrieval', 'SimCharset')));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (490, 1, 'CPBW_S_CMD', 2, NULL, 'AT+CPBW={id},"{tel}",{type},"{name}"{ext}'),
    (490, 1, 'CPBR_S_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (490, 1, 'CPBR_Q_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (490, 5, 'SingleContactRetrieval', 0, 0, NULL),
    (491, 1, 'CPBW_S_CMD', 2, NULL, 'AT+CPBW={id},"{tel}",{type},"{name}"{ext}'),
    (491, 1, 'CPBR_S_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (491, 1, 'CPBR_Q_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (491, 5, 'SingleContactRetrieval', 0, 1, NULL),
    (491, 5, 'SimCharset', 2, NULL, 'UCS2'),
    (490, 5, 'SimCharset', 2, NULL, 'UCS2'),
    (492, 1, 'CPBW_S_CMD', 2, NULL, 'AT+CPBW={id},"{tel}",{type},"{name}"{ext}'),
    (492, 1, 'CPBR_S_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (492, 1, 'CPBR_Q_REP', 2, NULL, '^\+CPBR: (?<id>\d+),"(?<tel>[^"]*)",(?<type>\d+),"(?<name>[^"]*)"(,"(?<group>[^"]*)","(?<tel2>[^"]*)",(?<type2>\d*),"(?<text>[^"]*)","(?<mail>[^"]*)")?'),
    (492, 5, 'SingleContactRetrieval', 0, 0, NULL),
    (492, 5, 'SimCharset', 2, NULL, 'GSM');
