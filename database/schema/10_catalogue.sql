-- Catalogue: projects, runs (amt) and run types.
-- A run is one row of amt with a run type; it belongs to a project through amt_projects. Project 1 is
-- the global project. key_pool is made here as the one-row counter table of schema 2.0; the upgrade to
-- 2.1.0 (upgrade/2.1.0_*.sql) replaces it by a view of the identifier sequences, from which new
-- project and run identifiers come. The upgrade to 2.1.1 (upgrade/2.1.1_*.sql) adds amt.project_id and
-- the unique indexes of project, site and run names.
--
-- Delete rules: a run is deleted table by table by the program (children first, amt last), so every
-- foreign key to amt(amt_id) from a table that belongs to the run cascades: rows of a table that the
-- program's list does not name (for example yearly discharges of a variable marine run) cannot keep
-- the run alive. The one exception is amt_models.model_id, the model run an assessment used: it does
-- not cascade, so the database refuses to delete a model run that an assessment still uses.

CREATE TABLE key_pool (
  project_id INTEGER NOT NULL,   -- last project identifier handed out
  amt_id     INTEGER NOT NULL,   -- last run identifier handed out
  CONSTRAINT pk_key_pool PRIMARY KEY (project_id)
);

-- One row only: a second row would make every reader's "the row" ambiguous.
SET TERM ^ ;
CREATE TRIGGER key_pool_one_row FOR key_pool
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM key_pool)) THEN
    EXCEPTION ex_single_row_table;
END^
SET TERM ; ^

CREATE TABLE projects (
  project_id   INTEGER NOT NULL,
  name         VARCHAR(100) NOT NULL,
  description  VARCHAR(255),
  date_created TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT pk_projects PRIMARY KEY (project_id)
);

-- One row per run type (model runs and dose assessments) and per navigation end point.
-- is_model: 1 a model run type, 0 an end point of the tree (assessment end points under "EVALOR",
-- model end points with model_endpoint = 1 under "Models", whose methods are the model run types).
-- is_required, is_choice and the pathway marks describe a model type as an input of an assessment.
CREATE TABLE amt_types (
  amt_type_id    INTEGER NOT NULL,
  name           VARCHAR(60) NOT NULL,
  screen_name    VARCHAR(60) NOT NULL,
  environment    VARCHAR(20) NOT NULL,
  is_model       SMALLINT DEFAULT 0 NOT NULL,
  model_endpoint SMALLINT DEFAULT 0 NOT NULL,
  is_required    SMALLINT DEFAULT 0 NOT NULL,
  is_choice      SMALLINT DEFAULT 0 NOT NULL,
  all_pathways   SMALLINT DEFAULT 0 NOT NULL,
  is_external    SMALLINT DEFAULT 0 NOT NULL,
  is_ingestion   SMALLINT DEFAULT 0 NOT NULL,
  is_inhalation  SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_amt_types PRIMARY KEY (amt_type_id),
  CONSTRAINT uq_amt_types_screen_name UNIQUE (screen_name),
  CONSTRAINT ck_amt_types_id CHECK (amt_type_id BETWEEN 1 AND 127)
);
CREATE INDEX ix_amt_types_name ON amt_types (name);

-- amt_input_type may feed amt_type (the methods of an end point; the inputs an assessment accepts).
CREATE TABLE amt_input (
  amt_type       INTEGER NOT NULL,
  amt_input_type INTEGER NOT NULL,
  CONSTRAINT pk_amt_input PRIMARY KEY (amt_type, amt_input_type),
  CONSTRAINT fk_amt_input_type FOREIGN KEY (amt_type) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_amt_input_input FOREIGN KEY (amt_input_type) REFERENCES amt_types (amt_type_id)
);

CREATE TABLE amt (
  amt_id       INTEGER NOT NULL,
  name         VARCHAR(40) NOT NULL,          -- the set-up window allows 23, renaming 40
  description  VARCHAR(255),                  -- the set-up window allows 150
  amt_type_id  INTEGER NOT NULL,
  complete     SMALLINT DEFAULT 1 NOT NULL,
  date_changed DATE,
  time_changed TIME DEFAULT CURRENT_TIME,     -- the program reads it (added to date_changed), never writes it
  version_exe  VARCHAR(30),                   -- four-part program version that stored the run
  CONSTRAINT pk_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id)
);
CREATE INDEX ix_amt_name ON amt (name);
CREATE INDEX ix_amt_date_changed ON amt (date_changed, time_changed);

CREATE TABLE amt_projects (
  amt_id     INTEGER NOT NULL,
  project_id INTEGER NOT NULL,
  CONSTRAINT pk_amt_projects PRIMARY KEY (amt_id, project_id),
  CONSTRAINT fk_amt_projects_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_projects_project FOREIGN KEY (project_id) REFERENCES projects (project_id)
);

-- Assessment amt_id (of type amt_type_id) used model run model_id (of type model_type_id).
CREATE TABLE amt_models (
  amt_id        INTEGER NOT NULL,
  amt_type_id   INTEGER NOT NULL,
  model_id      INTEGER NOT NULL,
  model_type_id INTEGER NOT NULL,
  CONSTRAINT pk_amt_models PRIMARY KEY (amt_id, model_id),
  CONSTRAINT fk_amt_models_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_models_model FOREIGN KEY (model_id) REFERENCES amt (amt_id),
  CONSTRAINT fk_amt_models_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_amt_models_model_type FOREIGN KEY (model_type_id) REFERENCES amt_types (amt_type_id)
);

-- The whole result text of a finished run: the bytes of the result file, unchanged.
CREATE TABLE amt_output (
  amt_id INTEGER NOT NULL,
  output BLOB SUB_TYPE BINARY,
  CONSTRAINT pk_amt_output PRIMARY KEY (amt_id),
  CONSTRAINT fk_amt_output_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_amt_output_amt ON amt_output (amt_id);

-- Output times of a run: years for most runs, days for marine compartment runs.
CREATE TABLE amt_times (
  amt_id      INTEGER NOT NULL,
  output_time DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_amt_times PRIMARY KEY (amt_id, output_time),
  CONSTRAINT fk_amt_times_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_amt_times_amt ON amt_times (amt_id, output_time);
