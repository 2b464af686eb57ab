-- River models and river dose assessment: river foods and ingestion rates, fish concentration
-- factors, dose constants, default rivers and their sections; and the river run tables.

-- Foods: 'Freshwater Fish' and 'Drinking Water'.
CREATE TABLE river_food (
  food_id INTEGER NOT NULL,
  name    VARCHAR(30) NOT NULL,
  CONSTRAINT pk_river_food PRIMARY KEY (food_id),
  CONSTRAINT uq_river_food_name UNIQUE (name)
);

-- Critical-group and average ingestion rates (fish kg/y, water l/y) per food and age group.
CREATE TABLE river_ing_rates (
  food_id       INTEGER NOT NULL,
  age_id        INTEGER NOT NULL,
  critical_rate DOUBLE PRECISION NOT NULL,
  average_rate  DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_river_ing_rates PRIMARY KEY (food_id, age_id),
  CONSTRAINT fk_river_ing_rates_food FOREIGN KEY (food_id) REFERENCES river_food (food_id),
  CONSTRAINT fk_river_ing_rates_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);

-- Freshwater fish concentration factor of an element (m3/t, i.e. Bq/t fish per Bq/m3 water).
CREATE TABLE river_concentration_factors (
  element_id INTEGER NOT NULL,
  cf         DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_river_concentration_factors PRIMARY KEY (element_id),
  CONSTRAINT fk_river_conc_factors_element FOREIGN KEY (element_id) REFERENCES element (element_id)
);

-- Dose constants of the river dose assessment; exactly one row. Densities in t/m3, occupancies in
-- h/y on the river bank, dose rates per unit activity of wet sediment ((Gy/h)/(Bq/t)).
CREATE TABLE river_default_data (
  dry_river_sed_density DOUBLE PRECISION NOT NULL,
  wet_sed_density       DOUBLE PRECISION NOT NULL,
  dr_wet_river_sed      DOUBLE PRECISION NOT NULL,
  skin_weighting_factor DOUBLE PRECISION NOT NULL,
  sv_gy_conv            DOUBLE PRECISION NOT NULL,
  occ_adult_critical    DOUBLE PRECISION NOT NULL,
  occ_child_critical    DOUBLE PRECISION NOT NULL,
  occ_infant_critical   DOUBLE PRECISION NOT NULL,
  occ_adult_avg         DOUBLE PRECISION NOT NULL,
  occ_child_avg         DOUBLE PRECISION NOT NULL,
  occ_infant_avg        DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_river_default_data PRIMARY KEY (dry_river_sed_density)
);

-- One row only: a second row would make every reader's "the row" ambiguous.
SET TERM ^ ;
CREATE TRIGGER river_default_data_one_row FOR river_default_data
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM river_default_data)) THEN
    EXCEPTION ex_single_row_table;
END^
SET TERM ; ^

-- Rivers whose sections a dynamic river run can load, with the bed-sediment density (t/m3).
CREATE TABLE river_default_rivers (
  river_id         INTEGER NOT NULL,
  river_name       VARCHAR(60) NOT NULL,
  sediment_density DOUBLE PRECISION,
  CONSTRAINT pk_river_default_rivers PRIMARY KEY (river_id)
);

-- Sections 1 .. n of a default river: length len (m), water flow wcv (m3/s), suspended sediment
-- load ssl (t/m3), bed-sediment flow bsv (m3/s), width and depth (m), bed-sediment depth (m).
CREATE TABLE river_default_river_sections (
  river_id       INTEGER NOT NULL,
  section_number INTEGER NOT NULL,
  len            DOUBLE PRECISION,
  wcv            DOUBLE PRECISION,
  ssl            DOUBLE PRECISION,
  bsv            DOUBLE PRECISION,
  width          DOUBLE PRECISION,
  depth          DOUBLE PRECISION,
  sed_depth      DOUBLE PRECISION,
  CONSTRAINT pk_river_default_river_sections PRIMARY KEY (river_id, section_number),
  CONSTRAINT fk_river_default_sections_river FOREIGN KEY (river_id) REFERENCES river_default_rivers (river_id)
);

-- River run or river dose assessment: family row created with the run. depth, width and
-- downstream_dist are written for the extended screening models, dilution_factor and
-- effluent_flow for the model with effluent dilution.
CREATE TABLE river_amt (
  amt_id          INTEGER NOT NULL,
  amt_type_id     INTEGER NOT NULL,
  site_id         INTEGER,
  flow_rate       DOUBLE PRECISION,   -- m3/s
  ssl             DOUBLE PRECISION,   -- t/m3
  depth           DOUBLE PRECISION,   -- m
  width           DOUBLE PRECISION,   -- m
  downstream_dist DOUBLE PRECISION,   -- m
  dilution_factor DOUBLE PRECISION,
  effluent_flow   DOUBLE PRECISION,   -- m3/s
  CONSTRAINT pk_river_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_river_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_river_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_river_amt_site FOREIGN KEY (site_id) REFERENCES sites (site_id)
);

-- Dynamic river run: section count (1 .. 10), bed-sediment density (t/m3) and water treatment
-- (0 none, 1 coagulation, 2 slow sand filtration).
CREATE TABLE river_amt_dynamic (
  amt_id          INTEGER NOT NULL,
  section_count   INTEGER NOT NULL,
  sed_dens        DOUBLE PRECISION,
  water_treatment SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_river_amt_dynamic PRIMARY KEY (amt_id),
  CONSTRAINT fk_river_amt_dynamic_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

-- Sections of a dynamic run: length lrc (m) and the values of river_default_river_sections.
CREATE TABLE river_amt_sections (
  amt_id             INTEGER NOT NULL,
  section_number     INTEGER NOT NULL,
  lrc                DOUBLE PRECISION,
  wcv                DOUBLE PRECISION,
  ssl                DOUBLE PRECISION,
  bsv                DOUBLE PRECISION,
  width              DOUBLE PRECISION,
  depth              DOUBLE PRECISION,
  depth_bed_sed_comp DOUBLE PRECISION,
  CONSTRAINT pk_river_amt_sections PRIMARY KEY (amt_id, section_number),
  CONSTRAINT fk_river_amt_sections_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

-- Habits of a river dose assessment per section and age group.
CREATE TABLE river_amt_habits (
  amt_id         INTEGER NOT NULL,
  section_number INTEGER NOT NULL,
  age_id         INTEGER NOT NULL,
  occupancy      DOUBLE PRECISION,   -- h/y
  fish_ing_rate  DOUBLE PRECISION,   -- kg/y
  water_ing_rate DOUBLE PRECISION,   -- l/y
  external_beta  SMALLINT DEFAULT 0,
  external_gamma SMALLINT DEFAULT 0,
  treated_water  SMALLINT DEFAULT 0,
  CONSTRAINT pk_river_amt_habits PRIMARY KEY (amt_id, section_number, age_id),
  CONSTRAINT fk_river_amt_habits_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_river_amt_habits_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);
CREATE INDEX ix_river_amt_habits_amt ON river_amt_habits (amt_id, section_number, age_id);

-- Foods, pathways and ingestion habits of a river dose assessment (kept with the run).
CREATE TABLE river_amt_food (
  amt_id  INTEGER NOT NULL,
  food_id INTEGER NOT NULL,
  CONSTRAINT pk_river_amt_food PRIMARY KEY (amt_id, food_id),
  CONSTRAINT fk_river_amt_food_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_river_amt_food_amt ON river_amt_food (amt_id);

CREATE TABLE river_amt_pathway (
  amt_id  INTEGER NOT NULL,
  pathway VARCHAR(40) NOT NULL,
  CONSTRAINT pk_river_amt_pathway PRIMARY KEY (amt_id, pathway),
  CONSTRAINT fk_river_amt_pathway_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_river_amt_pathway_amt ON river_amt_pathway (amt_id);

CREATE TABLE river_amt_ingestion_pathways (
  amt_id         INTEGER NOT NULL,
  age_id         INTEGER NOT NULL,
  food_id        INTEGER NOT NULL,
  ingestion_rate DOUBLE PRECISION,
  CONSTRAINT pk_river_amt_ing_path PRIMARY KEY (amt_id, age_id, food_id),
  CONSTRAINT fk_river_amt_ing_path_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_river_amt_ing_path_amt ON river_amt_ingestion_pathways (amt_id);

-- Work table: the runs that hold a chosen nuclide, emptied and refilled by the river run lister.
-- It holds no foreign key so that it never stands in the way of deleting a run.
CREATE TABLE system_nuclide_filter (
  amt_id INTEGER NOT NULL,
  CONSTRAINT pk_system_nuclide_filter PRIMARY KEY (amt_id)
);
