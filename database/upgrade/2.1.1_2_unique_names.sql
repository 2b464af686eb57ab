-- Schema 2.1.1, second step: names the database keeps unique, compared as the program compares them
-- (upper-cased by the database): a project name, a site name (trimmed), and a run name within its
-- project and run type. Two users who store the same name at the same moment both pass the program's
-- check; the index makes the second insert wait for the first user's transaction and refuses it once
-- that has committed. Runs of the global project are checked against every project by the program only.
--
-- A database that already holds repeated names keeps them: the later rows of each group are marked
-- name_repeated and left outside the index, so the upgrade never fails on them.

UPDATE amt a SET project_id = (SELECT MIN(p.project_id) FROM amt_projects p WHERE p.amt_id = a.amt_id)
  WHERE project_id IS NULL;

UPDATE projects p SET name_repeated = 1
  WHERE EXISTS (SELECT 1 FROM projects q WHERE UPPER(q.name) = UPPER(p.name) AND q.project_id < p.project_id);
UPDATE sites s SET name_repeated = 1
  WHERE EXISTS (SELECT 1 FROM sites t WHERE UPPER(TRIM(t.name)) = UPPER(TRIM(s.name)) AND t.site_id < s.site_id);
UPDATE amt a SET name_repeated = 1
  WHERE EXISTS (SELECT 1 FROM amt b WHERE b.project_id = a.project_id AND b.amt_type_id = a.amt_type_id
                AND UPPER(b.name) = UPPER(a.name) AND b.amt_id < a.amt_id);

CREATE UNIQUE INDEX uq_projects_name ON projects
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN UPPER(name) END);
CREATE UNIQUE INDEX uq_sites_name ON sites
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN UPPER(TRIM(name)) END);
CREATE UNIQUE INDEX uq_amt_name ON amt
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN project_id || '/' || amt_type_id || '/' || UPPER(name) END);

UPDATE version_info SET version = '2.1.1';
