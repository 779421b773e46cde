-- The empty results table of the administration program, in the SQLite file Results.db of its
-- folder. The program itself never creates it. The two indexes only speed up the removal of a
-- computer's earlier rows at a merge and the removal of an application's rows; a table made
-- without them works the same, only slower on large tables.
CREATE TABLE Results (
  UserName     VARCHAR(16),
  AppMaker     VARCHAR(32),
  AppName      VARCHAR(32),
  Version      VARCHAR(6),
  AppPath      VARCHAR(255),
  Verification SMALLINT
);
CREATE INDEX ResultsByUserName ON Results (UserName);
CREATE INDEX ResultsByApplication ON Results (AppMaker, AppName);
