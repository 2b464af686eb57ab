-- The last step of every upgrade: each identifier sequence moves forward to the highest identifier its
-- table holds (never back), so that no identifier it hands out is one already stored, and the schema
-- version names 2.1.1 once every step is done. A database of schema 2.1.0 may hold rows above its
-- sequence: an earlier program that had the file open while an earlier upgrade ran went on taking
-- maximum + 1. Moving a sequence forward is done at once, whatever becomes of the transaction, and
-- doing it again changes nothing, so the program also runs this step on opening any database whose
-- sequences stand behind its tables.
--
-- Applied as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each ending in
-- ";" at the end of a line.

SELECT GEN_ID(project_id_seq, MAXVALUE((SELECT COALESCE(MAX(project_id), 0) FROM projects)
                                       - GEN_ID(project_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(amt_id_seq, MAXVALUE((SELECT COALESCE(MAX(amt_id), 0) FROM amt)
                                   - GEN_ID(amt_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(site_id_seq, MAXVALUE((SELECT COALESCE(MAX(site_id), 0) FROM sites)
                                    - GEN_ID(site_id_seq, 0), 0)) FROM rdb$database;
-- User site codes: the value is the number of the last code handed out plus 1 (X00 is value 1).
SELECT GEN_ID(site_code_seq, MAXVALUE((SELECT COALESCE(MAX(CAST(SUBSTRING(TRIM(code) FROM 2) AS INTEGER)) + 1, 0)
                                       FROM sites WHERE TRIM(code) SIMILAR TO 'X[0-9][0-9]')
                                      - GEN_ID(site_code_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(compartment_id_seq, MAXVALUE((SELECT COALESCE(MAX(compartment_id), 0) FROM marine_compartment)
                                           - GEN_ID(compartment_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(pop_grid_id_seq, MAXVALUE((SELECT COALESCE(MAX(pop_grid_id), 0) FROM pop_grids)
                                        - GEN_ID(pop_grid_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(agrimo_grid_id_seq, MAXVALUE((SELECT COALESCE(MAX(grid_id), 0) FROM agrimo_grids)
                                           - GEN_ID(agrimo_grid_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(sector_set_id_seq, MAXVALUE((SELECT COALESCE(MAX(sector_set_id), 0) FROM pop_grid_sector_sets)
                                          - GEN_ID(sector_set_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(distance_set_id_seq, MAXVALUE((SELECT COALESCE(MAX(distance_set_id), 0) FROM pop_grid_distance_sets)
                                            - GEN_ID(distance_set_id_seq, 0), 0)) FROM rdb$database;
SELECT GEN_ID(met_id_seq, MAXVALUE((SELECT COALESCE(MAX(met_id), 0) FROM met_data_files)
                                   - GEN_ID(met_id_seq, 0), 0)) FROM rdb$database;

UPDATE version_info SET version = '2.1.1' WHERE version = '2.1.0';
