-- Schema 2.1.1, first step: the columns with which the database keeps names unique. The second step
-- (2.1.1_2_name_marks.sql) fills them for the unique indexes of the third; it runs in a transaction of its
-- own because the engine lets a statement use a new column only once the column's transaction has
-- committed. Until then the columns are empty and nothing reads them.
--
-- amt.project_id: the project the run was stored in (the program writes it with the run, beside its
-- amt_projects row), so that one index covers project, run type and name.
-- name_repeated: 1 on a row whose name an earlier row of its kind already had when the database began
-- to keep names unique (two projects, two sites, or two runs of one type in one project, names compared
-- upper-cased). Such rows are kept as they are and stay outside the index; new rows leave it empty.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in ";" at the end of a line.

ALTER TABLE projects ADD name_repeated SMALLINT;
ALTER TABLE sites ADD name_repeated SMALLINT;
ALTER TABLE amt ADD project_id INTEGER, ADD name_repeated SMALLINT;
