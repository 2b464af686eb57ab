-- Schema 2.1.1, second step: the columns of the first step filled, for the unique indexes of the third
-- step (2.1.1_3_unique_names.sql). amt.project_id takes the project each run was stored in.
--
-- A database that already holds repeated names keeps them: the later rows of each group (two projects,
-- two sites, or two runs of one type in one project, names compared upper-cased as the indexes compare
-- them, site names trimmed) are marked name_repeated and left outside the indexes, so the upgrade never
-- fails on them. The rows of each group are found by numbering the rows of each name in identifier
-- order, one sort of the table, so that the step's time grows with the rows and not with their square.
-- A row marked already is left alone, so that the step can run again after an interrupted third step.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in ";" at the end of a line.

UPDATE amt a SET project_id = (SELECT MIN(p.project_id) FROM amt_projects p WHERE p.amt_id = a.amt_id)
  WHERE project_id IS NULL;

MERGE INTO projects p
  USING (SELECT project_id FROM
           (SELECT project_id, ROW_NUMBER() OVER (PARTITION BY UPPER(name) ORDER BY project_id) AS place
              FROM projects)
         WHERE place > 1) later
  ON p.project_id = later.project_id AND p.name_repeated IS NULL
  WHEN MATCHED THEN UPDATE SET name_repeated = 1;
MERGE INTO sites s
  USING (SELECT site_id FROM
           (SELECT site_id, ROW_NUMBER() OVER (PARTITION BY UPPER(TRIM(name)) ORDER BY site_id) AS place
              FROM sites)
         WHERE place > 1) later
  ON s.site_id = later.site_id AND s.name_repeated IS NULL
  WHEN MATCHED THEN UPDATE SET name_repeated = 1;
-- A run stored in no project (project_id stays empty) repeats nobody.
MERGE INTO amt a
  USING (SELECT amt_id FROM
           (SELECT amt_id, ROW_NUMBER() OVER (PARTITION BY project_id, amt_type_id, UPPER(name)
                                              ORDER BY amt_id) AS place
              FROM amt WHERE project_id IS NOT NULL)
         WHERE place > 1) later
  ON a.amt_id = later.amt_id AND a.name_repeated IS NULL
  WHEN MATCHED THEN UPDATE SET name_repeated = 1;
