-- Real models that the sample knows by name, with the standard settings of
-- record 1. Each maker also has a pattern that takes any other model of
-- its own, which then shows as "Generic AT modem": the exact rows come
-- first, and one pattern per maker leaves no order to chance.
INSERT INTO Manufacturers (MUID, Name, PatternIdentification) VALUES
    (20, 'Huawei', 'huawei'),
    (21, 'ZTE', 'ZTE INCORPORATED'),
    (22, 'Sierra Wireless', 'Sierra Wireless, Incorporated');
INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES
    (20, 'Any model', '.', 1),
    (21, 'E1750', 'E1750', 0),
    (22, 'E173', 'E173', 0),
    (23, 'E3131', 'E3131', 0),
    (24, 'MF626', 'MF626', 0),
    (25, 'MF190', 'MF190', 0),
    (26, 'MC8775', 'MC8775', 0);
INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES
    (20, 20, 20, 'Generic AT modem'),
    (21, 21, 20, 'Generic AT modem'),
    (22, 22, 20, 'Generic AT modem'),
    (23, 20, 21, 'Huawei E1750'),
    (24, 20, 22, 'Huawei E173'),
    (25, 20, 23, 'Huawei E3131'),
    (26, 21, 24, 'ZTE MF626'),
    (27, 21, 25, 'ZTE MF190'),
    (28, 22, 26, 'Sierra Wireless MC8775');

INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
    SELECT D.UID, S.KeyIdx, S.Value FROM DeviceSettings AS S, Devices AS D WHERE S.DeviceIndex = 1 AND D.UID BETWEEN 20 AND 28;
