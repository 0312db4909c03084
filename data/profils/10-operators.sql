-- Operators by country code and network code, as the modems report them
-- (three digits of country code, then two or three of network code). The
-- network code is stored exactly as it is broadcast: "01" and "001" are two
-- different networks.
INSERT INTO Country (CountryNetworkCode, Name) VALUES
    ('001', 'Test network'),
    ('208', 'France'),
    ('214', 'Spain'),
    ('222', 'Italy'),
    ('234', 'United Kingdom'),
    ('262', 'Germany'),
    ('302', 'Canada'),
    ('310', 'United States');

INSERT INTO Operator (OperatorID, Name, CountryNetworkCode, OperatorNetworkCode, ImsiRange) VALUES
    (1,  'KX Test Network',   '001', '01',  NULL),
    (10, 'Orange F',          '208', '01',  NULL),
    (11, 'SFR',               '208', '10',  NULL),
    (12, 'Free Mobile',       '208', '15',  NULL),
    (13, 'Bouygues Telecom',  '208', '20',  NULL),
    (20, 'Vodafone ES',       '214', '01',  NULL),
    (21, 'Orange ES',         '214', '03',  NULL),
    (22, 'Movistar',          '214', '07',  NULL),
    (30, 'TIM',               '222', '01',  NULL),
    (31, 'Vodafone IT',       '222', '10',  NULL),
    (32, 'WINDTRE',           '222', '88',  NULL),
    (40, 'O2 - UK',           '234', '10',  NULL),
    (41, 'Vodafone UK',       '234', '15',  NULL),
    (42, 'Three UK',          '234', '20',  NULL),
    (43, 'EE',                '234', '30',  NULL),
    (50, 'Telekom.de',        '262', '01',  NULL),
    (51, 'Vodafone.de',       '262', '02',  NULL),
    (52, 'o2 - de',           '262', '03',  NULL),
    (60, 'TELUS',             '302', '220', NULL),
    (61, 'Bell',              '302', '610', NULL),
    (62, 'Rogers',            '302', '720', NULL),
    (70, 'T-Mobile US',       '310', '260', NULL),
    (71, 'AT&T',              '310', '410', NULL);
