-- Sample Wi-Fi profiles (a test fixture, never shipped): run on a store
-- made by data/wprofiles/00-schema.sql or by the profile store itself.
--   "Home WPA2"      WPA2-PSK with AES, by SSID and by access point
--                    00:1A:2B:3C:4D:5E (its key 01A2B3C4D5E)
--   "Old WEP"        shared-key WEP-104
--   "Cafe Hotspot"   open, WISPr login with a user and a password
--   "Hidden Lab"     hidden WPA-PSK with TKIP
INSERT INTO Parameters(Id, authent, crypt, oneX, "key", material, sc, scuser, scpwd)
  VALUES(1, 5, 3, 0, 0, 'correct horse battery', 0, '', '');
INSERT INTO Parameters(Id, authent, crypt, oneX, "key", material, sc, scuser, scpwd)
  VALUES(2, 1, 4, 0, 0, '0123456789abcdef0123456789', 0, '', '');
INSERT INTO Parameters(Id, authent, crypt, oneX, "key", material, sc, scuser, scpwd)
  VALUES(3, 0, 0, 0, 0, '', 1, 'guest@cafe', 'espresso');
INSERT INTO Parameters(Id, authent, crypt, oneX, "key", material, sc, scuser, scpwd)
  VALUES(4, 3, 2, 0, 0, 'lab pass phrase', 0, '', '');
INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Home WPA2', NULL, 1, 0);
INSERT INTO MacAddr(MacAddr, IdParam) VALUES('01A2B3C4D5E', 1);
INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Old WEP', NULL, 2, 0);
INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Cafe Hotspot', NULL, 3, 0);
INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Hidden Lab', NULL, 4, 1);
