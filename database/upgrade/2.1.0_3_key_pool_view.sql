-- Schema 2.1.0, third step: key_pool stays readable, with its name and columns, as a view of the current
-- values of the project and run sequences: whoever reads it still finds the last project and run
-- identifiers handed out, and no save updates one shared row any more.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in ";" at the end of a line.

CREATE VIEW key_pool (project_id, amt_id) AS
  SELECT CAST(GEN_ID(project_id_seq, 0) AS INTEGER), CAST(GEN_ID(amt_id_seq, 0) AS INTEGER) FROM rdb$database;

UPDATE version_info SET version = '2.1.0';
