-- Deposited-gamma model (TERRAD): soil models and their layers and transfers, default materials and
-- their element make-up, photon cross sections, build-up factors and organ dose factors; and the
-- deposited-gamma run tables.

-- Elements that may make up a material, by atomic number (ids 1 .. E).
CREATE TABLE terrad_elements (
  element_id    INTEGER NOT NULL,
  name          VARCHAR(30) NOT NULL,
  atomic_number INTEGER NOT NULL,
  CONSTRAINT pk_terrad_elements PRIMARY KEY (element_id),
  CONSTRAINT uq_terrad_elements_z UNIQUE (atomic_number)
);

-- Default materials, ordered by id; the first is "Air". read_only 1: the user may not change it.
CREATE TABLE terrad_default_materials (
  material_id INTEGER NOT NULL,
  name        VARCHAR(40) NOT NULL,
  density     DOUBLE PRECISION NOT NULL,   -- g/cm3
  read_only   SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_terrad_default_materials PRIMARY KEY (material_id)
);

-- Mass fraction of each element in a default material.
CREATE TABLE terrad_default_material_comp (
  material_id INTEGER NOT NULL,
  element_id  INTEGER NOT NULL,
  mass_fn     DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_default_material_comp PRIMARY KEY (material_id, element_id),
  CONSTRAINT fk_terrad_def_mat_comp_mat FOREIGN KEY (material_id) REFERENCES terrad_default_materials (material_id),
  CONSTRAINT fk_terrad_def_mat_comp_el FOREIGN KEY (element_id) REFERENCES terrad_elements (element_id)
);

-- Soil models: 1 "Undisturbed" (5 compartments), 2 "Well mixed" (1 compartment).
CREATE TABLE terrad_soil_model (
  model_id INTEGER NOT NULL,
  name     VARCHAR(40) NOT NULL,
  num_comp INTEGER NOT NULL,
  CONSTRAINT pk_terrad_soil_model PRIMARY KEY (model_id)
);

-- Layer boundaries of a model (m, ascending; one more than the compartment count).
CREATE TABLE terrad_soil_model_layers (
  model_id INTEGER NOT NULL,
  depth    DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_soil_model_layers PRIMARY KEY (model_id, depth),
  CONSTRAINT fk_terrad_soil_model_layers_m FOREIGN KEY (model_id) REFERENCES terrad_soil_model (model_id)
);

-- Downward transfer rates (1/y) between the layers of a model, for every element ...
CREATE TABLE terrad_soil_model_transfers (
  model_id   INTEGER NOT NULL,
  layer_from INTEGER NOT NULL,
  layer_to   INTEGER NOT NULL,
  rate       DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_soil_model_transfers PRIMARY KEY (model_id, layer_from, layer_to),
  CONSTRAINT fk_terrad_soil_transfers_model FOREIGN KEY (model_id) REFERENCES terrad_soil_model (model_id)
);

-- ... and the element-specific ones that replace them (1/y).
CREATE TABLE terrad_soil_model_ele_transfers (
  model_id   INTEGER NOT NULL,
  element_id INTEGER NOT NULL,
  layer_from INTEGER NOT NULL,
  layer_to   INTEGER NOT NULL,
  rate       DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_soil_model_ele_trans PRIMARY KEY (model_id, element_id, layer_from, layer_to),
  CONSTRAINT fk_terrad_soil_model_ele_tr_m FOREIGN KEY (model_id) REFERENCES terrad_soil_model (model_id),
  CONSTRAINT fk_terrad_soil_model_ele_tr_el FOREIGN KEY (element_id) REFERENCES element (element_id)
);

-- Organs (dose media) the library reports; "eff" is shown as "effective".
CREATE TABLE terrad_organs (
  name VARCHAR(20) NOT NULL,
  CONSTRAINT pk_terrad_organs PRIMARY KEY (name)
);

-- Mass attenuation coefficient (cm2/g) of an element per gamma energy group.
CREATE TABLE terrad_x_sect (
  element_id INTEGER NOT NULL,
  energy_id  INTEGER NOT NULL,
  mass_atten DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_x_sect PRIMARY KEY (element_id, energy_id),
  CONSTRAINT fk_terrad_x_sect_el FOREIGN KEY (element_id) REFERENCES terrad_elements (element_id),
  CONSTRAINT fk_terrad_x_sect_en FOREIGN KEY (energy_id) REFERENCES gamma_energy (energy_id)
);

-- Build-up factor of a substance per energy group and optical thickness mu r (full grid).
CREATE TABLE buildup_factors (
  substance VARCHAR(20) NOT NULL,
  energy_id INTEGER NOT NULL,
  mur       DOUBLE PRECISION NOT NULL,
  buildup   DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_buildup_factors PRIMARY KEY (substance, energy_id, mur),
  CONSTRAINT fk_buildup_factors_energy FOREIGN KEY (energy_id) REFERENCES gamma_energy (energy_id)
);

-- Dose per unit photon fluence of an organ per energy group (Sv cm2).
CREATE TABLE dose_factors (
  dose_media VARCHAR(20) NOT NULL,
  energy_id  INTEGER NOT NULL,
  factor     DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_dose_factors PRIMARY KEY (dose_media, energy_id),
  CONSTRAINT fk_dose_factors_energy FOREIGN KEY (energy_id) REFERENCES gamma_energy (energy_id)
);

-- Deposited-gamma run: family row created with the run. layer_1 .. layer_5 hold the material number
-- of each soil layer (0 or null: unused).
CREATE TABLE terrad_amt (
  amt_id          INTEGER NOT NULL,
  amt_type_id     INTEGER NOT NULL,
  deposition_rate DOUBLE PRECISION,   -- Bq/m2/s
  soil_model_id   INTEGER,
  layer_1         INTEGER,
  layer_2         INTEGER,
  layer_3         INTEGER,
  layer_4         INTEGER,
  layer_5         INTEGER,
  years_discharge INTEGER,
  evx_type_flag   SMALLINT,           -- variable runs: 1 individual, 0 collective assessment
  CONSTRAINT pk_terrad_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_terrad_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_terrad_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_terrad_amt_soil_model FOREIGN KEY (soil_model_id) REFERENCES terrad_soil_model (model_id)
);

-- Materials of a run, numbered from 1 (Air first).
CREATE TABLE terrad_amt_materials (
  amt_id          INTEGER NOT NULL,
  material_number INTEGER NOT NULL,
  name            VARCHAR(40) NOT NULL,
  density         DOUBLE PRECISION,   -- g/cm3
  CONSTRAINT pk_terrad_amt_materials PRIMARY KEY (amt_id, material_number),
  CONSTRAINT fk_terrad_amt_materials_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

CREATE TABLE terrad_amt_material_composition (
  amt_id          INTEGER NOT NULL,
  material_number INTEGER NOT NULL,
  element_id      INTEGER NOT NULL,
  mass_fn         DOUBLE PRECISION,
  CONSTRAINT pk_terrad_amt_mat_comp PRIMARY KEY (amt_id, material_number, element_id),
  CONSTRAINT fk_terrad_amt_mat_comp_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_terrad_amt_mat_comp_el FOREIGN KEY (element_id) REFERENCES terrad_elements (element_id)
);
CREATE INDEX ix_terrad_amt_mat_comp_amt ON terrad_amt_material_composition (amt_id, material_number);

-- Layer boundaries of a run (m).
CREATE TABLE terrad_amt_soil_layers (
  amt_id INTEGER NOT NULL,
  depth  DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_terrad_amt_soil_layers PRIMARY KEY (amt_id, depth),
  CONSTRAINT fk_terrad_amt_soil_layers_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_terrad_amt_soil_layers_amt ON terrad_amt_soil_layers (amt_id);

-- Soil-layer activities of a run read from a soil-concentration file (Bq/m2 per layer and time).
CREATE TABLE terrad_amt_soil_concs (
  amt_id       INTEGER NOT NULL,
  nuclide_id   INTEGER NOT NULL,
  layer_number INTEGER NOT NULL,
  output_time  DOUBLE PRECISION NOT NULL,
  activity     DOUBLE PRECISION,
  CONSTRAINT pk_terrad_amt_soil_concs PRIMARY KEY (amt_id, nuclide_id, layer_number, output_time),
  CONSTRAINT fk_terrad_amt_soil_concs_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);
CREATE INDEX ix_terrad_amt_soil_concs_amt ON terrad_amt_soil_concs (amt_id);
