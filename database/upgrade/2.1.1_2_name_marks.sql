-- Schema 2.1.1, second step: the columns of the first step filled, for the unique indexes of the third
-- step (2.1.1_3_unique_names.sql). amt.project_id takes the project each run was stored in.
--
-- A database that already holds repeated names keeps them: the later rows of each group (two projects,
-- two sites, or two runs of one type in one project, names compared upper-cased as the indexes compare
-- them, site names trimmed) are marked name_repeated and left outside the indexes, so the upgrade never
-- fails on them. The rows of each group are found in one pass over the table sorted by name and
-- identifier (a row whose name is its predecessor's is a later row of that name), so that the step's time
-- grows with the rows and not with their square. A row marked already is left alone, so that the step
-- can run again after an interrupted third step.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in the terminator at the end of a line: ";", or "^" between "SET TERM ^ ;" and "SET TERM ; ^"
-- (the blocks hold statements of their own).

UPDATE amt a SET project_id = (SELECT MIN(p.project_id) FROM amt_projects p WHERE p.amt_id = a.amt_id)
  WHERE project_id IS NULL;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE id INTEGER;
  DECLARE name_key VARCHAR(100);
  DECLARE previous_key VARCHAR(100);
BEGIN
  FOR SELECT project_id, UPPER(name) FROM projects ORDER BY 2, 1 INTO :id, :name_key DO
  BEGIN
    IF (name_key = previous_key) THEN
      UPDATE projects SET name_repeated = 1 WHERE project_id = :id AND name_repeated IS NULL;
    previous_key = name_key;
  END
END^

EXECUTE BLOCK AS
  DECLARE id INTEGER;
  DECLARE name_key VARCHAR(100);
  DECLARE previous_key VARCHAR(100);
BEGIN
  FOR SELECT site_id, UPPER(TRIM(name)) FROM sites ORDER BY 2, 1 INTO :id, :name_key DO
  BEGIN
    IF (name_key = previous_key) THEN
      UPDATE sites SET name_repeated = 1 WHERE site_id = :id AND name_repeated IS NULL;
    previous_key = name_key;
  END
END^

-- A run stored in no project (project_id stays empty) repeats nobody.
EXECUTE BLOCK AS
  DECLARE id INTEGER;
  DECLARE project INTEGER;
  DECLARE run_type INTEGER;
  DECLARE name_key VARCHAR(40);
  DECLARE previous_project INTEGER;
  DECLARE previous_type INTEGER;
  DECLARE previous_key VARCHAR(40);
BEGIN
  FOR SELECT amt_id, project_id, amt_type_id, UPPER(name) FROM amt WHERE project_id IS NOT NULL
      ORDER BY 2, 3, 4, 1 INTO :id, :project, :run_type, :name_key DO
  BEGIN
    IF (project = previous_project AND run_type = previous_type AND name_key = previous_key) THEN
      UPDATE amt SET name_repeated = 1 WHERE amt_id = :id AND name_repeated IS NULL;
    previous_project = project;
    previous_type = run_type;
    previous_key = name_key;
  END
END^
SET TERM ; ^
