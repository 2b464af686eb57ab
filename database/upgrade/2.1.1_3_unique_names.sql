-- Schema 2.1.1, third step: names the database keeps unique, compared as the program compares them
-- (upper-cased by the database): a project name, a site name (trimmed), and a run name within its
-- project and run type. Two users who store the same name at the same moment both pass the program's
-- check; the index makes the second insert wait for the first user's transaction and refuses it once
-- that has committed. Runs of the global project are checked against every project by the program only.
-- The rows that the second step marked as repeating an earlier name stay outside the indexes.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in ";" at the end of a line.

CREATE UNIQUE INDEX uq_projects_name ON projects
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN UPPER(name) END);
CREATE UNIQUE INDEX uq_sites_name ON sites
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN UPPER(TRIM(name)) END);
CREATE UNIQUE INDEX uq_amt_name ON amt
  COMPUTED BY (CASE WHEN name_repeated IS NULL THEN project_id || '/' || amt_type_id || '/' || UPPER(name) END);
