-- Schema 2.1.0, second step: the counter table key_pool goes, with its one-row trigger, in a transaction
-- of its own. The engine frees a dropped table's pages while it commits, so the view that takes the name
-- comes in the next step: a commit cut short here leaves the table as it was, and running the step again
-- drops it.
--
-- Applied once, as one transaction (see 2.1.0_1_sequences.sql). One statement per line group, each
-- ending in ";" at the end of a line.

DROP TRIGGER key_pool_one_row;
DROP TABLE key_pool;
