-- Atmospheric dose assessment: foods, ingestion rates, occupancy defaults, exposure pathways and the
-- models they need, global circulation doses, food-production grids; and the assessment run tables.

-- Foods of the atmospheric assessments; food_code is unique (three letters, e.g. 'MLK').
CREATE TABLE atmos_food (
  food_id          INTEGER NOT NULL,
  name             VARCHAR(40) NOT NULL,
  food_code        VARCHAR(3) NOT NULL,
  individual_delay DOUBLE PRECISION,   -- d between production and consumption
  collective_delay DOUBLE PRECISION,   -- d
  collective_food  SMALLINT DEFAULT 0 NOT NULL,
  fortran_order    INTEGER,            -- order in which the dose modules expect the foods
  CONSTRAINT pk_atmos_food PRIMARY KEY (food_id),
  CONSTRAINT uq_atmos_food_code UNIQUE (food_code),
  CONSTRAINT uq_atmos_food_name UNIQUE (name)
);

-- Critical-group and average ingestion rates (kg/y or l/y) per age group and food.
CREATE TABLE atmos_ing_rates (
  food_id       INTEGER NOT NULL,
  age_id        INTEGER NOT NULL,
  critical_rate DOUBLE PRECISION NOT NULL,
  average_rate  DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_atmos_ing_rates PRIMARY KEY (food_id, age_id),
  CONSTRAINT fk_atmos_ing_rates_food FOREIGN KEY (food_id) REFERENCES atmos_food (food_id),
  CONSTRAINT fk_atmos_ing_rates_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);

-- One row of default occupancy (h/y), fraction of time indoors and location factors.
CREATE TABLE atmos_occ_loc (
  occupancy        DOUBLE PRECISION NOT NULL,
  fraction_indoors DOUBLE PRECISION NOT NULL,
  cg_loc_fac       DOUBLE PRECISION NOT NULL,   -- cloud gamma
  cldbeta_lf       DOUBLE PRECISION NOT NULL,   -- cloud beta
  depbeta_lf       DOUBLE PRECISION NOT NULL,   -- deposited beta
  dg_loc_fac       DOUBLE PRECISION NOT NULL,   -- deposited gamma
  inhale_lf        DOUBLE PRECISION NOT NULL,   -- inhalation
  CONSTRAINT pk_atmos_occ_loc PRIMARY KEY (occupancy)
);

-- One row only: a second row would make every reader's "the row" ambiguous.
SET TERM ^ ;
CREATE TRIGGER atmos_occ_loc_one_row FOR atmos_occ_loc
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM atmos_occ_loc)) THEN
    EXCEPTION ex_single_row_table;
END^
SET TERM ; ^

-- Exposure pathways, ordered by id (ingestion is added by the program).
CREATE TABLE atmos_pathway (
  pathway_id       INTEGER NOT NULL,
  pathway          VARCHAR(40) NOT NULL,
  code             VARCHAR(3) NOT NULL,
  is_inhalation    SMALLINT DEFAULT 0 NOT NULL,
  is_external      SMALLINT DEFAULT 0 NOT NULL,
  collective_order INTEGER,
  CONSTRAINT pk_atmos_pathway PRIMARY KEY (pathway_id),
  CONSTRAINT uq_atmos_pathway_name UNIQUE (pathway)
);

-- Model run types a pathway needs.
CREATE TABLE atmos_pathway_requirements (
  pathway_id    INTEGER NOT NULL,
  model_type_id INTEGER NOT NULL,
  CONSTRAINT pk_atmos_pathway_requirements PRIMARY KEY (pathway_id, model_type_id),
  CONSTRAINT fk_atmos_pathway_req_pathway FOREIGN KEY (pathway_id) REFERENCES atmos_pathway (pathway_id),
  CONSTRAINT fk_atmos_pathway_req_type FOREIGN KEY (model_type_id) REFERENCES amt_types (amt_type_id)
);

-- Collective dose from global circulation per unit discharge (man Sv per Bq/y discharged) of the
-- globally dispersed nuclides, per country and integration time (y). The column is chosen by the
-- nuclide's name without its hyphen.
CREATE TABLE atmos_global_dose (
  country_id INTEGER NOT NULL,
  dose_time  INTEGER NOT NULL,
  h3         DOUBLE PRECISION,
  c14        DOUBLE PRECISION,
  kr85       DOUBLE PRECISION,
  i129       DOUBLE PRECISION,
  CONSTRAINT pk_atmos_global_dose PRIMARY KEY (country_id, dose_time),
  CONSTRAINT fk_atmos_global_dose_country FOREIGN KEY (country_id) REFERENCES country (country_id)
);

-- Food-production grids of a site (food_id is the grid kind).
CREATE TABLE agrimo_grids (
  grid_id         INTEGER NOT NULL,
  name            VARCHAR(150) NOT NULL,
  site_id         INTEGER NOT NULL,
  food_id         INTEGER NOT NULL,
  sector_set_id   INTEGER NOT NULL,
  distance_set_id INTEGER NOT NULL,
  user_supplied   SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_agrimo_grids PRIMARY KEY (grid_id),
  CONSTRAINT fk_agrimo_grids_site FOREIGN KEY (site_id) REFERENCES sites (site_id),
  CONSTRAINT fk_agrimo_grids_food FOREIGN KEY (food_id) REFERENCES atmos_food (food_id),
  CONSTRAINT fk_agrimo_grids_sector_set FOREIGN KEY (sector_set_id) REFERENCES pop_grid_sector_sets (sector_set_id),
  CONSTRAINT fk_agrimo_grids_distance_set FOREIGN KEY (distance_set_id) REFERENCES pop_grid_distance_sets (distance_set_id)
);

CREATE TABLE agrimo_grid_values (
  grid_id         INTEGER NOT NULL,
  distance_number INTEGER NOT NULL,
  sector_number   INTEGER NOT NULL,
  distance_set_id INTEGER,
  sector_set_id   INTEGER,
  amount          DOUBLE PRECISION NOT NULL,   -- production in the cell (kg/y)
  CONSTRAINT pk_agrimo_grid_values PRIMARY KEY (grid_id, distance_number, sector_number),
  CONSTRAINT fk_agrimo_grid_values_grid FOREIGN KEY (grid_id) REFERENCES agrimo_grids (grid_id) ON DELETE CASCADE
);

-- Atmospheric assessment: family row created with the run.
CREATE TABLE atmos_amt (
  amt_id              INTEGER NOT NULL,
  amt_type_id         INTEGER NOT NULL,
  pop_grid_id         INTEGER,
  site_id             INTEGER,
  coll_release_height DOUBLE PRECISION,   -- m (collective assessments)
  years_discharge     INTEGER,
  CONSTRAINT pk_atmos_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_atmos_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_atmos_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_atmos_amt_pop_grid FOREIGN KEY (pop_grid_id) REFERENCES pop_grids (pop_grid_id),
  CONSTRAINT fk_atmos_amt_site FOREIGN KEY (site_id) REFERENCES sites (site_id)
);

CREATE TABLE atmos_amt_stack (
  amt_id         INTEGER NOT NULL,
  stack_number   INTEGER NOT NULL,
  stack_name     VARCHAR(60),
  stack_distance DOUBLE PRECISION,   -- m
  stack_angle    DOUBLE PRECISION,   -- degrees
  release_height DOUBLE PRECISION,   -- m
  CONSTRAINT pk_atmos_amt_stack PRIMARY KEY (amt_id, stack_number),
  CONSTRAINT fk_atmos_amt_stack_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

CREATE TABLE atmos_amt_stack_discharges (
  amt_id         INTEGER NOT NULL,
  stack_number   INTEGER NOT NULL,
  nuclide_id     INTEGER NOT NULL,
  discharge_rate DOUBLE PRECISION,   -- Bq/y
  CONSTRAINT pk_atmos_amt_stack_discharges PRIMARY KEY (amt_id, stack_number, nuclide_id),
  CONSTRAINT fk_atmos_amt_stack_disch_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_atmos_amt_stack_disch_nucl FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id)
);
CREATE INDEX ix_atmos_amt_stack_disch_amt ON atmos_amt_stack_discharges (amt_id, stack_number);

CREATE TABLE atmos_amt_receptor (
  amt_id          INTEGER NOT NULL,
  receptor_number INTEGER NOT NULL,
  name            VARCHAR(60),
  distance        DOUBLE PRECISION,   -- m
  angle           DOUBLE PRECISION,   -- degrees
  CONSTRAINT pk_atmos_amt_receptor PRIMARY KEY (amt_id, receptor_number),
  CONSTRAINT fk_atmos_amt_receptor_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

-- Habits per (run, age group, receptor); an assessment naming an unknown age group is refused.
CREATE TABLE atmos_amt_occ_loc (
  amt_id          INTEGER NOT NULL,
  age_id          INTEGER NOT NULL,
  receptor_number INTEGER NOT NULL,
  occupancy       DOUBLE PRECISION,   -- h/y
  time_indoors    DOUBLE PRECISION,   -- fraction
  cg_loc_fac      DOUBLE PRECISION,
  cldbeta_lf      DOUBLE PRECISION,
  depbeta_lf      DOUBLE PRECISION,
  dg_loc_fac      DOUBLE PRECISION,
  inhale_lf       DOUBLE PRECISION,
  CONSTRAINT pk_atmos_amt_occ_loc PRIMARY KEY (amt_id, age_id, receptor_number),
  CONSTRAINT fk_atmos_amt_occ_loc_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_atmos_amt_occ_loc_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);
CREATE INDEX ix_atmos_amt_occ_loc_amt ON atmos_amt_occ_loc (amt_id, age_id, receptor_number);

CREATE TABLE atmos_amt_ingestion_pathways (
  amt_id              INTEGER NOT NULL,
  age_id              INTEGER NOT NULL,
  receptor_number     INTEGER NOT NULL,
  food_id             INTEGER NOT NULL,
  ingestion_rate      DOUBLE PRECISION,   -- kg/y
  local_frac_ingested DOUBLE PRECISION,
  CONSTRAINT pk_atmos_amt_ing_path PRIMARY KEY (amt_id, age_id, receptor_number, food_id),
  CONSTRAINT fk_atmos_amt_ing_path_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_atmos_amt_ing_path_food FOREIGN KEY (food_id) REFERENCES atmos_food (food_id)
);
CREATE INDEX ix_atmos_amt_ing_path_amt ON atmos_amt_ingestion_pathways (amt_id, age_id, receptor_number);

-- Food delays (d) of a run, for the individual (1) or collective (0) assessment.
CREATE TABLE atmos_amt_food (
  amt_id        INTEGER NOT NULL,
  is_individual SMALLINT NOT NULL,
  food_id       INTEGER NOT NULL,
  delay         DOUBLE PRECISION,
  CONSTRAINT pk_atmos_amt_food PRIMARY KEY (amt_id, is_individual, food_id),
  CONSTRAINT fk_atmos_amt_food_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_atmos_amt_food_food FOREIGN KEY (food_id) REFERENCES atmos_food (food_id)
);
CREATE INDEX ix_atmos_amt_food_amt ON atmos_amt_food (amt_id);
