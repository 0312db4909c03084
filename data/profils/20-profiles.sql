-- Operators and connection profiles the connection library's tests look up.
-- Identifiers from 16001 up, so they never meet the operator-name rows of
-- the earlier scripts. Countries 999 and 998 are codes no network uses.
INSERT OR IGNORE INTO Country (CountryNetworkCode, Name) VALUES ('262', 'Germany');
INSERT OR IGNORE INTO Country (CountryNetworkCode, Name) VALUES ('999', 'Test network');
INSERT OR IGNORE INTO Country (CountryNetworkCode, Name) VALUES ('998', 'Test network, MMS only');

-- 262-01: told apart by network code alone; two profiles, merit 9 first.
-- The operator is made only when no earlier script has one for 262-01;
-- the profiles go to the one a lookup finds, so that the scripted modem's
-- SIM finds them in the sample database too.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    SELECT 16001, 'Kx Test Mobil', '262', '01', NULL
    WHERE NOT EXISTS (SELECT 1 FROM Operator WHERE CountryNetworkCode = '262' AND OperatorNetworkCode = '01');
-- 262-05: ranges that hold no usable range ("abc;5"): never identified.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16002, 'Kx Unusable Range', '262', '05', 'abc;5');
-- 262-06: only the range 1 to 2 ("1<2<3": the third bound is ignored).
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16003, 'Kx Tiny Range', '262', '06', '1<2<3');
-- 262-09: MMS profiles only.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16004, 'Kx MMS Only', '262', '09', '');
-- 998-01: the country's one operator has MMS profiles only.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16006, 'Kx MMS Country', '998', '01', NULL);
-- 262-04: its one profile has no RasProfileInfo row.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16005, 'Kx Missing Ras', '262', '04', NULL);

-- 999-03: an exact one-value range and a range 0<100 on the same code.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16010, 'Kx Small Range', '999', '03', '0<100');
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16011, 'Kx Exact Range', '999', '03', ';junk;031234567890<031234567890');
-- 999-150 has no profile; 999-15 is found by its range in the two-digit pass.
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16012, 'Kx Empty Three Digits', '999', '150', NULL);
INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange)
    VALUES (16013, 'kx Fast Two Digits', '999', '15', '150000000000<159999999999');

INSERT INTO RasProfileInfo (RasProfileInfoID, Login, Password, DnsAddress, DnsAddressAlt, ProxyHttp) VALUES
    (16001, 'web', 'web-secret', '10.0.0.1', '10.0.0.2', NULL),
    (16002, 'wap', NULL, NULL, NULL, 'proxy.test:8080'),
    (16003, NULL, NULL, NULL, NULL, NULL),
    (16004, 'mms', 'mms', NULL, NULL, NULL),
    (16005, 'exact', 'exact', NULL, NULL, NULL),
    (16006, 'two', 'two', NULL, NULL, NULL),
    (16007, NULL, NULL, NULL, NULL, NULL);

INSERT INTO UmtsEdgeGprsProfileInfo (UmtsEdgeGprsProfileInfoID, AccessPointName) VALUES
    (16001, 'internet.kx.test'),
    (16002, 'wap.kx.test'),
    (16003, 'unusable.kx.test'),
    (16004, 'mms.kx.test'),
    (16005, 'missing.kx.test'),
    (16006, 'exact.kx.test'),
    (16007, 'two.kx.test'),
    (16008, 'small.kx.test');

INSERT INTO ConnectionProfiles
    (ConnectionProfileID, OperatorID, Name, RasInfoID, UmtsEdgeGprsInfoID, MmscProfileInfoId, Merit) VALUES
    (16004, 16002, 'Kx Unusable', 16003, 16003, NULL, 1),
    (16005, 16003, 'Kx Tiny', 16003, 16003, NULL, 1),
    (16006, 16004, 'Kx MMS Only', 16004, 16004, 1, 1),
    (16007, 16005, 'Kx Missing Ras', 16999, 16005, NULL, 1),
    (16008, 16011, 'Kx Exact', 16005, 16006, NULL, 1),
    (16009, 16013, 'Kx Two Digits', 16006, 16007, NULL, 1),
    (16010, 16010, 'Kx Small', 16007, 16008, NULL, 1),
    (16011, 16012, 'Kx No APN', 16007, NULL, NULL, 1),
    (16012, 16006, 'Kx MMS Country', 16004, 16004, 2, 1);

-- The 262-01 operator's profiles (see above).
INSERT INTO ConnectionProfiles
    (ConnectionProfileID, OperatorID, Name, RasInfoID, UmtsEdgeGprsInfoID, MmscProfileInfoId, Merit)
    SELECT P.Id, (SELECT min(OperatorID) FROM Operator WHERE CountryNetworkCode = '262' AND OperatorNetworkCode = '01'
                      AND (ImsiRange IS NULL OR ImsiRange = '')),
           P.Name, P.Ras, P.Umts, P.Mms, P.Merit
    FROM (SELECT 16001 AS Id, 'Kx WAP' AS Name, 16002 AS Ras, 16002 AS Umts, NULL AS Mms, 5 AS Merit
          UNION ALL SELECT 16002, 'Kx Internet', 16001, 16001, NULL, 9
          UNION ALL SELECT 16003, 'Kx MMS', 16004, 16004, 1, 20) AS P;
