-- Schema 2.1.0: new identifiers come from sequences, so that users saving to one database on a server
-- at the same moment never read and update one shared row, and never take the same identifier.
-- Each sequence stands at the highest identifier the database already holds (the next value is the
-- first one free); key_pool stays readable, with its name and columns, as a view of the current values
-- of the project and run sequences. Programs before 2.1.0.0 wrote key_pool and took maximum + 1, so they
-- may no longer open the file.
--
-- Applied once to a database of schema 2.0: by build_db.sh after the reference rows, and by the program
-- when it opens a database built by an earlier version, as one transaction. One statement per line
-- group, each ending in ";" at the end of a line.

CREATE SEQUENCE project_id_seq;
CREATE SEQUENCE amt_id_seq;
CREATE SEQUENCE site_id_seq;
-- User site codes: the value is the number of the last code handed out plus 1 (X00 is value 1).
CREATE SEQUENCE site_code_seq;
CREATE SEQUENCE compartment_id_seq;
CREATE SEQUENCE pop_grid_id_seq;
CREATE SEQUENCE agrimo_grid_id_seq;
CREATE SEQUENCE sector_set_id_seq;
CREATE SEQUENCE distance_set_id_seq;
CREATE SEQUENCE met_id_seq;

-- The project and run sequences move forward to key_pool's counters, which may stand above the stored
-- rows (never back); every sequence then moves to its table's highest identifier in the last step of the
-- upgrade (2.1.1_3_sequence_values.sql).
SELECT GEN_ID(project_id_seq, MAXVALUE(MAXVALUE((SELECT MAX(project_id) FROM key_pool),
                                                 (SELECT COALESCE(MAX(project_id), 0) FROM projects))
                                       - GEN_ID(project_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(amt_id_seq, MAXVALUE(MAXVALUE((SELECT MAX(amt_id) FROM key_pool),
                                             (SELECT COALESCE(MAX(amt_id), 0) FROM amt))
                                   - GEN_ID(amt_id_seq, 0), 0)) FROM rdb$database;

-- The counter table becomes a view of the sequences: whoever reads key_pool still finds the last
-- project and run identifiers handed out, and no save updates one shared row any more.
DROP TRIGGER key_pool_one_row;
DROP TABLE key_pool;
CREATE VIEW key_pool (project_id, amt_id) AS
  SELECT CAST(GEN_ID(project_id_seq, 0) AS INTEGER), CAST(GEN_ID(amt_id_seq, 0) AS INTEGER) FROM rdb$database;

UPDATE version_info SET version = '2.1.0', minimum_exe_major = 2, minimum_exe_minor = 1,
                        minimum_exe_release = 0, minimum_exe_build = 0;
