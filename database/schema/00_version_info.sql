-- Schema version row, and the exception of the one-row tables.

-- Raised by the triggers that keep the one-row tables at one row.
CREATE EXCEPTION ex_single_row_table 'This table holds exactly one row';

-- Schema version and the lowest program version that may open this file; description and status
-- are shown in the About box.
CREATE TABLE version_info (
  version             VARCHAR(20) NOT NULL,
  minimum_exe_major   INTEGER NOT NULL,
  minimum_exe_minor   INTEGER NOT NULL,
  minimum_exe_release INTEGER NOT NULL,
  minimum_exe_build   INTEGER NOT NULL,
  description         VARCHAR(100),
  status              VARCHAR(40),
  CONSTRAINT pk_version_info PRIMARY KEY (version)
);

-- One row only: a second row would make every reader's "the row" ambiguous.
SET TERM ^ ;
CREATE TRIGGER version_info_one_row FOR version_info
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM version_info)) THEN
    EXCEPTION ex_single_row_table;
END^
SET TERM ; ^
