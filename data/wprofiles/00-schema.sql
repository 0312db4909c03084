-- The default Wi-Fi profile store (wprofiles.kxf, read only): the tables
-- the profile store reads, and no profile. It ships empty on purpose: a
-- hidden network in it would show in every scan of every user. Sample
-- profiles for the tests live in tests/data/wifi.
CREATE TABLE MacAddr (MacAddr  text PRIMARY KEY NOT NULL, IdParam  integer NOT NULL);
CREATE TABLE Parameters (Id        integer PRIMARY KEY NOT NULL, authent   integer NOT NULL, crypt     integer NOT NULL, oneX      integer NOT NULL, "key"     integer NOT NULL, material  text NOT NULL, sc        integer NOT NULL, scuser    text NOT NULL, scpwd     text NOT NULL );
CREATE TABLE SSID (Id       integer PRIMARY KEY NOT NULL, SSID     text NOT NULL, Hex      text, IdParam  integer NOT NULL, Hidden	  boolean NOT NULL);
