-- Test models of the SMS library, copies of the generic modem (device 1)
-- without device plug-ins, whose SMS plug-in is the tests' own
-- "KXTestSms.plugin" (tests/sms/plugin):
--   470 "KX-SMS"        the test plug-in with its entry
--   471 "KX-SMS-ENTRY"  the right file with an entry that is no SMS entry
--                       ("getpid": any plug-in file resolves it)
--   472 "KX-SMS-NOPL"   a plug-in file that does not exist
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (470, 'KX-SMS', 'KX-SMS', 0),
    (471, 'KX-SMS-ENTRY', 'KX-SMS-ENTRY', 0),
    (472, 'KX-SMS-NOPL', 'KX-SMS-NOPL', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (470, 1, 470, 'SMS library test modem'),
    (471, 1, 471, 'SMS plug-in entry that is no entry'),
    (472, 1, 472, 'SMS plug-in that does not exist');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 470 AND 472;

DELETE FROM DeviceSettings WHERE DeviceIndex BETWEEN 470 AND 472
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE (GroupIdx = 11
                   AND KeyName IN ('InfoPlugin', 'NetworkPlugin', 'SimPlugin'))
                   OR (GroupIdx = 12 AND KeyName IN ('SMSLib', 'SMSEntry')));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (470, 12, 'SMSLib', 2, NULL, 'KXTestSms.plugin'),
    (470, 12, 'SMSEntry', 2, NULL, 'GetSmsAdapter'),
    (471, 12, 'SMSLib', 2, NULL, 'KXTestSms.plugin'),
    (471, 12, 'SMSEntry', 2, NULL, 'getpid'),
    (472, 12, 'SMSLib', 2, NULL, 'KXMissingSms.plugin'),
    (472, 12, 'SMSEntry', 2, NULL, 'GetSmsAdapter');

-- Test models of the SMS AT plug-in ("SmsAdapterLib.plugin"), copies of
-- the generic modem without device plug-ins, with short background-import
-- pauses and a keep-alive every 200 ms (indications are read sooner):
--   473 "KX-SMSAT"        the generic SMS settings, but a write's reply
--                         pattern that takes any index text
--   474 "KX-SMSAT-ONE"    stored messages read slot by slot
--   475 "KX-SMSAT-NOLOOP" no "SMSLoopPeriodicity": no background import
--   476 "KX-SMSAT-BADEXP" a new-message expression that does not compile
--   477 "KX-SMSAT-TWOPORTS" as 475, multiplexed: a channel per port group,
--                         so a modem of two AT ports runs two jobs at once
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (473, 'KX-SMSAT', 'KX-SMSAT', 0),
    (474, 'KX-SMSAT-ONE', 'KX-SMSAT-ONE', 0),
    (475, 'KX-SMSAT-NOLOOP', 'KX-SMSAT-NOLOOP', 0),
    (476, 'KX-SMSAT-BADEXP', 'KX-SMSAT-BADEXP', 0),
    (477, 'KX-SMSAT-TWOPORTS', 'KX-SMSAT-TWOPORTS', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (473, 1, 473, 'SMS AT plug-in test modem'),
    (474, 1, 474, 'SMS AT plug-in test modem, slot by slot'),
    (475, 1, 475, 'SMS AT plug-in test modem without background import'),
    (476, 1, 476, 'SMS AT plug-in test modem with a broken indication expression'),
    (477, 1, 477, 'SMS AT plug-in test modem of two AT ports without background import');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 473 AND 477;

DELETE FROM DeviceSettings WHERE DeviceIndex BETWEEN 473 AND 477
    AND KeyIdx IN (SELECT KeyIndex FROM devicesettingskey WHERE (GroupIdx = 11
                   AND KeyName IN ('InfoPlugin', 'NetworkPlugin', 'SimPlugin'))
                   OR (GroupIdx = 12 AND KeyName IN ('SMSPeriodicity', 'SMSLoopPeriodicity', 'SinglePduRetrieval',
                                                     'ATSmsReceivedExp'))
                   OR (GroupIdx = 6 AND KeyName = 'ProtocolEventPeriod')
                   OR (GroupIdx = 1 AND KeyName = 'WritePdu2_REP' AND DeviceIndex = 473)
                   OR (GroupIdx = 11 AND KeyName = 'Multiplex' AND DeviceIndex = 477));
INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) VALUES
    (473, 6, 'ProtocolEventPeriod', 1, 200, NULL),
    (474, 6, 'ProtocolEventPeriod', 1, 200, NULL),
    (475, 6, 'ProtocolEventPeriod', 1, 200, NULL),
    (476, 6, 'ProtocolEventPeriod', 1, 200, NULL),
    (477, 6, 'ProtocolEventPeriod', 1, 200, NULL),
    (477, 11, 'Multiplex', 0, 1, NULL),
    (477, 12, 'SMSPeriodicity', 1, 10, NULL),
    (477, 12, 'SinglePduRetrieval', 0, 0, NULL),
    (477, 12, 'ATSmsReceivedExp', 2, NULL, '^\+CMTI: "(?<mem>[^"]+)",(?<id>\d+)'),
    (473, 1, 'WritePdu2_REP', 2, NULL, '^\+CMGW: (?<id>.*)$'),
    (473, 12, 'SMSPeriodicity', 1, 10, NULL),
    (473, 12, 'SMSLoopPeriodicity', 1, 50, NULL),
    (473, 12, 'SinglePduRetrieval', 0, 0, NULL),
    (473, 12, 'ATSmsReceivedExp', 2, NULL, '^\+CMTI: "(?<mem>[^"]+)",(?<id>\d+)'),
    (474, 12, 'SMSPeriodicity', 1, 10, NULL),
    (474, 12, 'SMSLoopPeriodicity', 1, 50, NULL),
    (474, 12, 'SinglePduRetrieval', 0, 1, NULL),
    (474, 12, 'ATSmsReceivedExp', 2, NULL, '^\+CMTI: "(?<mem>[^"]+)",(?<id>\d+)'),
    (475, 12, 'SMSPeriodicity', 1, 10, NULL),
    (475, 12, 'SinglePduRetrieval', 0, 0, NULL),
    (475, 12, 'ATSmsReceivedExp', 2, NULL, '^\+CMTI: "(?<mem>[^"]+)",(?<id>\d+)'),
    (476, 12, 'SMSPeriodicity', 1, 10, NULL),
    (476, 12, 'SMSLoopPeriodicity', 1, 50, NULL),
    (476, 12, 'SinglePduRetrieval', 0, 0, NULL),
    (476, 12, 'ATSmsReceivedExp', 2, NULL, '^\+CMTI: "(?<mem>[^"]+",(?<id>\d+)');
