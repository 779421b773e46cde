-- The empty results table of the administration program, in the SQLite file Results.db of its
-- folder. The program itself never creates it. The two indexes only speed up the removal of a
-- computer's earlier rows at a merge and the removal of an application's rows; a table made
-- without them works the same, only slower on large tables.
--
-- A finding's texts are stored whole, so AppMaker, AppName, Version and AppPath are declared
-- without a length, and other tools that read the declared types see them whole too. UserName
-- holds the computer's name cut to 16 characters. A table made with lengths on all five texts
-- (VARCHAR(32) and the like) works the same: SQLite keeps any text whole whatever the length
-- declared.
CREATE TABLE Results (
  UserName     VARCHAR(16),
  AppMaker     TEXT,
  AppName      TEXT,
  Version      TEXT,
  AppPath      TEXT,
  Verification SMALLINT
);
CREATE INDEX ResultsByUserName ON Results (UserName);
CREATE INDEX ResultsByApplication ON Results (AppMaker, AppName);
