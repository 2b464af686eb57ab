-- Schema 2.1.0, first step: new identifiers come from sequences, so that users saving to one database on a
-- server at the same moment never read and update one shared row, and never take the same identifier.
-- Each sequence stands at the highest identifier the database already holds (the next value is the
-- first one free). Programs before 2.1.0.0 wrote key_pool and took maximum + 1, so from this step on they
-- may no longer open the file: the minimum program version changes here, before key_pool stops being a
-- table (2.1.0_2_key_pool_table.sql, 2.1.0_3_key_pool_view.sql).
--
-- Every step of an upgrade is one transaction, applied once to a database that lacks it: by build_db.sh
-- after the reference rows, and by the program when it opens a database built by an earlier version.
-- A program killed during a step leaves the step undone, and the next open runs it again; no step drops
-- a relation and makes another of the same name, so that no commit cut short can leave one half-dropped.
-- One statement per line group, each ending in ";" at the end of a line.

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
-- upgrade (2.1.1_4_sequence_values.sql).
SELECT GEN_ID(project_id_seq, MAXVALUE(MAXVALUE((SELECT MAX(project_id) FROM key_pool),
                                                 (SELECT COALESCE(MAX(project_id), 0) FROM projects))
                                       - GEN_ID(project_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(amt_id_seq, MAXVALUE(MAXVALUE((SELECT MAX(amt_id) FROM key_pool),
                                             (SELECT COALESCE(MAX(amt_id), 0) FROM amt))
                                   - GEN_ID(amt_id_seq, 0), 0)) FROM rdb$database;

UPDATE version_info SET minimum_exe_major = 2, minimum_exe_minor = 1, minimum_exe_release = 0,
                        minimum_exe_build = 0;
