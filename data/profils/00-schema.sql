-- Operator database: operators by country and network code, their IMSI
-- ranges and their connection profiles ranked by merit. Rows are added by
-- the later scripts of this folder.
CREATE TABLE Country (
    CountryNetworkCode TEXT PRIMARY KEY NOT NULL,
    Name               TEXT
);
CREATE TABLE Operator (
    OperatorID          INTEGER PRIMARY KEY,
    Name                TEXT NOT NULL,
    CountryNetworkCode  TEXT NOT NULL,
    OperatorNetworkCode TEXT NOT NULL,
    ImsiRange           TEXT
);
CREATE TABLE RasProfileInfo (
    RasProfileInfoID INTEGER PRIMARY KEY,
    Login            TEXT,
    Password         TEXT,
    DnsAddress       TEXT,
    DnsAddressAlt    TEXT,
    ProxyHttp        TEXT
);
CREATE TABLE UmtsEdgeGprsProfileInfo (
    UmtsEdgeGprsProfileInfoID INTEGER PRIMARY KEY,
    AccessPointName           TEXT
);
CREATE TABLE ConnectionProfiles (
    ConnectionProfileID INTEGER PRIMARY KEY,
    OperatorID          INTEGER NOT NULL,
    Name                TEXT NOT NULL,
    RasInfoID           INTEGER,
    UmtsEdgeGprsInfoID  INTEGER,
    MmscProfileInfoId   INTEGER,
    Merit               INTEGER NOT NULL DEFAULT 0
);
