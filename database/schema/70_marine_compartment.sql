-- Marine compartment model (PELAGO): models, compartments (regional and local), transfers between
-- regional compartments, the local compartment of each coastal site, default compartment values,
-- concentration factors and coastline lengths; and the marine compartment run tables.

CREATE TABLE marine_model (
  model_id    INTEGER NOT NULL,
  name        VARCHAR(60) NOT NULL,
  description VARCHAR(255),
  CONSTRAINT pk_marine_model PRIMARY KEY (model_id)
);

-- Compartments: volume (m3), depth (m), suspended sediment load ssl (t/m3), sedimentation rate sr
-- (t/m2/y), sediment density sd (t/m3), diffusion rate dr (m2/y), beach occupancy (h/y/m), sediment
-- porosity, pore-water turnover (1/y), sediment reworking (1/y), upper and middle sediment layer
-- depths (m). on_floor 1: the compartment has sediment layers. The model divides by porosity,
-- 1 - porosity and both layer depths, so delivered rows keep them away from 0 and 1.
CREATE TABLE marine_compartment (
  compartment_id     INTEGER NOT NULL,
  name               VARCHAR(100) NOT NULL,
  is_regional        SMALLINT DEFAULT 1 NOT NULL,
  is_coastal         SMALLINT DEFAULT 0 NOT NULL,
  on_floor           SMALLINT DEFAULT 1 NOT NULL,
  volume             DOUBLE PRECISION,
  depth              DOUBLE PRECISION,
  ssl                DOUBLE PRECISION,
  sr                 DOUBLE PRECISION,
  sd                 DOUBLE PRECISION,
  dr                 DOUBLE PRECISION,
  occupancy          DOUBLE PRECISION,
  porosity           DOUBLE PRECISION,
  pw_turnover        DOUBLE PRECISION,
  sediment_reworking DOUBLE PRECISION,
  depth_sed_up       DOUBLE PRECISION,
  depth_sed_mid      DOUBLE PRECISION,
  CONSTRAINT pk_marine_compartment PRIMARY KEY (compartment_id)
);
CREATE INDEX ix_marine_compartment_name ON marine_compartment (name);

-- Regional compartments of a model, numbered 1 .. n within the model.
CREATE TABLE marine_regional_compartment (
  model_id           INTEGER NOT NULL,
  compartment_id     INTEGER NOT NULL,
  compartment_number INTEGER NOT NULL,
  CONSTRAINT pk_marine_regional_compartment PRIMARY KEY (model_id, compartment_id),
  CONSTRAINT uq_marine_regional_comp_number UNIQUE (model_id, compartment_number),
  CONSTRAINT fk_marine_regional_comp_model FOREIGN KEY (model_id) REFERENCES marine_model (model_id),
  CONSTRAINT fk_marine_regional_comp_comp FOREIGN KEY (compartment_id) REFERENCES marine_compartment (compartment_id)
);

-- Local compartments of a model: the regional compartment each exchanges with, and the default
-- volumetric exchange (m3/y).
CREATE TABLE marine_local_compartment (
  model_id             INTEGER NOT NULL,
  compartment_id       INTEGER NOT NULL,
  is_regional          SMALLINT DEFAULT 0 NOT NULL,
  regional_compartment INTEGER NOT NULL,
  regional_flow        DOUBLE PRECISION,
  CONSTRAINT pk_marine_local_compartment PRIMARY KEY (model_id, compartment_id),
  CONSTRAINT fk_marine_local_comp_model FOREIGN KEY (model_id) REFERENCES marine_model (model_id),
  CONSTRAINT fk_marine_local_comp_comp FOREIGN KEY (compartment_id) REFERENCES marine_compartment (compartment_id),
  CONSTRAINT fk_marine_local_comp_regional FOREIGN KEY (regional_compartment) REFERENCES marine_compartment (compartment_id)
);

-- The local compartment of a coastal site in a model. The column order is read by position.
CREATE TABLE marine_site_compartment (
  model_id          INTEGER NOT NULL,
  site_id           INTEGER NOT NULL,
  local_compartment INTEGER NOT NULL,
  CONSTRAINT pk_marine_site_compartment PRIMARY KEY (model_id, site_id),
  CONSTRAINT fk_marine_site_comp_model FOREIGN KEY (model_id) REFERENCES marine_model (model_id),
  CONSTRAINT fk_marine_site_comp_site FOREIGN KEY (site_id) REFERENCES sites (site_id),
  CONSTRAINT fk_marine_site_comp_local FOREIGN KEY (local_compartment) REFERENCES marine_compartment (compartment_id)
);

-- Volumetric water flux (m3/y) between regional compartments of a model.
CREATE TABLE marine_transfer_rates (
  model_id  INTEGER NOT NULL,
  comp_from INTEGER NOT NULL,
  comp_to   INTEGER NOT NULL,
  rate      DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_marine_transfer_rates PRIMARY KEY (model_id, comp_from, comp_to),
  CONSTRAINT fk_marine_transfer_rates_model FOREIGN KEY (model_id) REFERENCES marine_model (model_id),
  CONSTRAINT fk_marine_transfer_rates_from FOREIGN KEY (comp_from) REFERENCES marine_compartment (compartment_id),
  CONSTRAINT fk_marine_transfer_rates_to FOREIGN KEY (comp_to) REFERENCES marine_compartment (compartment_id)
);

-- Values offered for a new local compartment (row 1).
CREATE TABLE marine_default_compartment (
  default_id         INTEGER NOT NULL,
  name               VARCHAR(100) NOT NULL,
  volume             DOUBLE PRECISION,
  depth              DOUBLE PRECISION,
  ssl                DOUBLE PRECISION,
  sr                 DOUBLE PRECISION,
  sd                 DOUBLE PRECISION,
  dr                 DOUBLE PRECISION,
  porosity           DOUBLE PRECISION,
  pw_turnover        DOUBLE PRECISION,
  sediment_reworking DOUBLE PRECISION,
  depth_sed_up       DOUBLE PRECISION,
  depth_sed_mid      DOUBLE PRECISION,
  occupancy          DOUBLE PRECISION,
  coast_length       DOUBLE PRECISION,   -- m
  regional_flow      DOUBLE PRECISION,   -- m3/y
  CONSTRAINT pk_marine_default_compartment PRIMARY KEY (default_id)
);

-- Concentration factors (Bq/t per Bq/m3) per marine food ('fish', 'crustaceans', 'molluscs',
-- 'seaweed') and element.
CREATE TABLE marine_concentration_factors (
  food       VARCHAR(20) NOT NULL,
  element_id INTEGER NOT NULL,
  cf         DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_marine_concentration_factors PRIMARY KEY (food, element_id),
  CONSTRAINT fk_marine_conc_factors_element FOREIGN KEY (element_id) REFERENCES element (element_id)
);

-- Coastline length (m) of each country along a compartment.
CREATE TABLE marine_coastline_lengths (
  compartment_id INTEGER NOT NULL,
  country_id     INTEGER NOT NULL,
  coast_length   DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_marine_coastline_lengths PRIMARY KEY (compartment_id, country_id),
  CONSTRAINT fk_marine_coastline_comp FOREIGN KEY (compartment_id) REFERENCES marine_compartment (compartment_id),
  CONSTRAINT fk_marine_coastline_country FOREIGN KEY (country_id) REFERENCES country (country_id)
);

-- Marine run or assessment (types 1, 9, 10, 31, 39, 40), written by the marine stores.
-- evx_type_flag: variable runs, 1 individual and 2 collective assessment.
CREATE TABLE marine_amt (
  amt_id                   INTEGER NOT NULL,
  amt_type_id              INTEGER NOT NULL,
  site_id                  INTEGER,
  model_id                 INTEGER,
  compartment_id           INTEGER,
  is_continuous_release    SMALLINT DEFAULT 1,
  evx_type_flag            SMALLINT,
  years_discharge          INTEGER,
  local_output_compartment SMALLINT DEFAULT 0,
  local_volume             DOUBLE PRECISION,   -- m3
  local_depth              DOUBLE PRECISION,   -- m
  local_ssl                DOUBLE PRECISION,   -- t/m3
  local_sr                 DOUBLE PRECISION,   -- t/m2/y
  local_sd                 DOUBLE PRECISION,   -- t/m3
  local_dr                 DOUBLE PRECISION,   -- m2/y
  local_coastlength        DOUBLE PRECISION,   -- m
  volumetric_exchange      DOUBLE PRECISION,   -- m3/y
  coll_beach_occ           DOUBLE PRECISION,   -- man h/y/m
  fish                     SMALLINT DEFAULT 0,
  crustaceans              SMALLINT DEFAULT 0,
  molluscs                 SMALLINT DEFAULT 0,
  seaweed                  SMALLINT DEFAULT 0,
  filtered                 SMALLINT DEFAULT 0,
  unfiltered               SMALLINT DEFAULT 0,
  suspended                SMALLINT DEFAULT 0,
  seabed                   SMALLINT DEFAULT 0,
  CONSTRAINT pk_marine_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_marine_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_marine_amt_site FOREIGN KEY (site_id) REFERENCES sites (site_id),
  CONSTRAINT fk_marine_amt_model FOREIGN KEY (model_id) REFERENCES marine_model (model_id),
  CONSTRAINT fk_marine_amt_compartment FOREIGN KEY (compartment_id) REFERENCES marine_compartment (compartment_id)
);

-- Compartment values used by a run.
CREATE TABLE marine_amt_compartment (
  amt_id             INTEGER NOT NULL,
  model_id           INTEGER,
  compartment_id     INTEGER NOT NULL,
  volume             DOUBLE PRECISION,
  depth              DOUBLE PRECISION,
  ssl                DOUBLE PRECISION,
  sr                 DOUBLE PRECISION,
  sd                 DOUBLE PRECISION,
  diffusion          DOUBLE PRECISION,
  output_compartment SMALLINT DEFAULT 0,
  CONSTRAINT pk_marine_amt_compartment PRIMARY KEY (amt_id, compartment_id),
  CONSTRAINT fk_marine_amt_comp_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_comp_comp FOREIGN KEY (compartment_id) REFERENCES marine_compartment (compartment_id)
);
CREATE INDEX ix_marine_amt_comp_amt ON marine_amt_compartment (amt_id, compartment_id);

-- Transfers (m3/y) between compartments (identifiers, not numbers) used by a run.
CREATE TABLE marine_amt_transfers (
  amt_id    INTEGER NOT NULL,
  model_id  INTEGER,
  comp_from INTEGER NOT NULL,
  comp_to   INTEGER NOT NULL,
  rate      DOUBLE PRECISION,
  CONSTRAINT pk_marine_amt_transfers PRIMARY KEY (amt_id, comp_from, comp_to),
  CONSTRAINT fk_marine_amt_transfers_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_marine_amt_transfers_amt ON marine_amt_transfers (amt_id);

-- Concentration factors used by a run.
CREATE TABLE marine_amt_cfs (
  amt_id     INTEGER NOT NULL,
  food       VARCHAR(20) NOT NULL,
  element_id INTEGER NOT NULL,
  cf         DOUBLE PRECISION,
  CONSTRAINT pk_marine_amt_cfs PRIMARY KEY (amt_id, food, element_id),
  CONSTRAINT fk_marine_amt_cfs_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_cfs_element FOREIGN KEY (element_id) REFERENCES element (element_id)
);
CREATE INDEX ix_marine_amt_cfs_amt ON marine_amt_cfs (amt_id);

-- Solver output of a variable marine run (the file's bytes unchanged) and its report time count.
CREATE TABLE marine_amt_variable (
  amt_id     INTEGER NOT NULL,
  ntimes     INTEGER,
  box_output BLOB SUB_TYPE BINARY,
  CONSTRAINT pk_marine_amt_variable PRIMARY KEY (amt_id),
  CONSTRAINT fk_marine_amt_variable_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_marine_amt_variable_amt ON marine_amt_variable (amt_id);

-- Media whose concentrations a run reports.
CREATE TABLE marine_amt_media (
  amt_id INTEGER NOT NULL,
  medium VARCHAR(20) NOT NULL,
  CONSTRAINT pk_marine_amt_media PRIMARY KEY (amt_id, medium),
  CONSTRAINT fk_marine_amt_media_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_marine_amt_media_amt ON marine_amt_media (amt_id);
