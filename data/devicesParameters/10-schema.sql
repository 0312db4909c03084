-- Device parameters database: manufacturers and models with the texts that
-- identify them, one device record per model, and every model's settings
-- as typed key rows grouped by settings group. The rows come from the
-- later scripts of this folder.
--
-- Key types: 0 boolean, 1 integer, 2 text (Value names the shared text),
-- 3 integer, 4 and 5 integers. Settings groups: 1 AT commands, 2 connection,
-- 5 contacts, 6 communication, 11 device and information, 12 messages.
CREATE TABLE Manufacturers (
    MUID                  INTEGER PRIMARY KEY,
    Name                  TEXT NOT NULL,
    -- Compared for equality with the manufacturer a modem reports.
    PatternIdentification TEXT NOT NULL
);
CREATE TABLE Models (
    MUID                  INTEGER PRIMARY KEY,
    Name                  TEXT NOT NULL,
    -- The model a modem reports, or a regular expression applied to it
    -- when IsRegExp; a value beginning with "--" hides the model.
    PatternIdentification TEXT NOT NULL,
    IsRegExp              INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE Devices (
    UID             INTEGER PRIMARY KEY,
    Manufacturer_Id INTEGER NOT NULL REFERENCES Manufacturers(MUID),
    Model_Id        INTEGER NOT NULL REFERENCES Models(MUID),
    FullName        TEXT NOT NULL
);
CREATE TABLE devicesettingskey (
    KeyIndex INTEGER PRIMARY KEY,
    KeyName  TEXT NOT NULL,
    KeyType  INTEGER NOT NULL,
    GroupIdx INTEGER NOT NULL
);
CREATE INDEX devicesettingskey_name ON devicesettingskey (GroupIdx, KeyName);
CREATE TABLE DeviceSettingsShared (
    DataIndex INTEGER PRIMARY KEY,
    StrValue  TEXT NOT NULL
);
CREATE UNIQUE INDEX DeviceSettingsShared_text ON DeviceSettingsShared (StrValue);
CREATE TABLE DeviceSettings (
    DeviceIndex INTEGER NOT NULL REFERENCES Devices(UID),
    KeyIdx      INTEGER NOT NULL REFERENCES devicesettingskey(KeyIndex),
    Value       INTEGER,
    PRIMARY KEY (DeviceIndex, KeyIdx)
);

-- Writing settings by name: an insert into this view adds the key (when
-- its group has none of that name yet) and the shared text of a text
-- setting, then the setting itself. Text goes in Text, numbers in Value.
CREATE VIEW SettingsInput AS
    SELECT S.DeviceIndex AS Device, K.GroupIdx AS GroupIdx, K.KeyName AS KeyName, K.KeyType AS KeyType,
           S.Value AS Value, T.StrValue AS Text
    FROM DeviceSettings AS S
    JOIN devicesettingskey AS K ON K.KeyIndex = S.KeyIdx
    LEFT JOIN DeviceSettingsShared AS T ON K.KeyType = 2 AND T.DataIndex = S.Value;
CREATE TRIGGER SettingsInputInsert INSTEAD OF INSERT ON SettingsInput
BEGIN
    INSERT INTO devicesettingskey (KeyName, KeyType, GroupIdx)
        SELECT NEW.KeyName, NEW.KeyType, NEW.GroupIdx
        WHERE NOT EXISTS (SELECT 1 FROM devicesettingskey WHERE GroupIdx = NEW.GroupIdx AND KeyName = NEW.KeyName);
    INSERT OR IGNORE INTO DeviceSettingsShared (StrValue)
        SELECT NEW.Text WHERE NEW.KeyType = 2;
    INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
        VALUES (NEW.Device,
                (SELECT min(KeyIndex) FROM devicesettingskey WHERE GroupIdx = NEW.GroupIdx AND KeyName = NEW.KeyName),
                CASE WHEN NEW.KeyType = 2
                     THEN (SELECT DataIndex FROM DeviceSettingsShared WHERE StrValue = NEW.Text)
                     ELSE NEW.Value END);
END;
