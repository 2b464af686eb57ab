-- Food-chain model (AGRIMO): plants, animals and their products, intake media and rates, transfer
-- factors, concentration ratios, plant translocation and animal compartment models; and the
-- food-chain run tables.

-- Plants 1 to 5: Green vegetables, Grain, Pasture, Root vegetables, Fruit (array index plant_id - 1).
CREATE TABLE agrimo_plant (
  plant_id           INTEGER NOT NULL,
  name               VARCHAR(30) NOT NULL,
  yield              DOUBLE PRECISION,   -- fresh weight (kg/km2)
  dry_weight         DOUBLE PRECISION,   -- dry matter content (%)
  number_crops       DOUBLE PRECISION,   -- crops per year
  interception_1     DOUBLE PRECISION,   -- interception fraction of the plant
  interception_2     DOUBLE PRECISION,   -- interception fraction of seed or fruit
  weathering_hl_1    DOUBLE PRECISION,   -- weathering half-life (d)
  weathering_hl_2    DOUBLE PRECISION,   -- weathering half-life of seed, fruit or winter pasture (d)
  dep_vel            DOUBLE PRECISION,   -- deposition velocity onto the plant (m/s)
  resuspension       DOUBLE PRECISION,   -- resuspension factor (1/m)
  soil_contamination DOUBLE PRECISION,   -- soil adhering to the crop (% of dry weight)
  soil_depth         DOUBLE PRECISION,   -- root zone depth (cm)
  soil_hl            DOUBLE PRECISION,   -- half-life of loss from the root zone (d)
  preparation        DOUBLE PRECISION,   -- fraction kept after food preparation
  end_growing        SMALLINT,           -- day of the year of harvest
  end_fallow         SMALLINT,           -- day of the year the fallow period ends
  equilibrium_factor DOUBLE PRECISION,   -- fruit model equilibrium factor
  CONSTRAINT pk_agrimo_plant PRIMARY KEY (plant_id),
  CONSTRAINT uq_agrimo_plant_name UNIQUE (name)
);

-- Animals 1 Cow and 2 Sheep.
CREATE TABLE agrimo_animal (
  animal_id            INTEGER NOT NULL,
  name                 VARCHAR(30) NOT NULL,
  life_expectancy      DOUBLE PRECISION,   -- y
  mass_meat            DOUBLE PRECISION,   -- kg
  mass_liver           DOUBLE PRECISION,   -- kg
  mass_meat_fitted     DOUBLE PRECISION,   -- kg, mass the meat transfer factor was fitted for
  mass_liver_fitted    DOUBLE PRECISION,   -- kg, mass the liver transfer factor was fitted for
  milk_production_rate DOUBLE PRECISION,   -- l/d
  stocking_density     DOUBLE PRECISION,   -- animals per km2
  CONSTRAINT pk_agrimo_animal PRIMARY KEY (animal_id),
  CONSTRAINT uq_agrimo_animal_name UNIQUE (name)
);

-- Products 1 to 5: Cow Liver, Cow Meat, Cow Milk, Sheep Liver, Sheep Meat (index product_id - 1).
CREATE TABLE agrimo_animal_products (
  product_id INTEGER NOT NULL,
  animal_id  INTEGER NOT NULL,
  name       VARCHAR(30) NOT NULL,
  CONSTRAINT pk_agrimo_animal_products PRIMARY KEY (product_id),
  CONSTRAINT fk_agrimo_an_products_animal FOREIGN KEY (animal_id) REFERENCES agrimo_animal (animal_id)
);

-- What animals take in: 1 Pasture, 5 Soil, 6 Air.
CREATE TABLE agrimo_animal_intake_medium (
  medium_id     INTEGER NOT NULL,
  intake_medium VARCHAR(20) NOT NULL,
  CONSTRAINT pk_agrimo_animal_intake_medium PRIMARY KEY (medium_id)
);

-- Daily intake of each medium: pasture and soil kg/d (dry weight), air m3/d.
CREATE TABLE agrimo_animal_intake_rates (
  animal_id INTEGER NOT NULL,
  medium_id INTEGER NOT NULL,
  rate      DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_animal_intake_rates PRIMARY KEY (animal_id, medium_id),
  CONSTRAINT fk_agrimo_an_intake_animal FOREIGN KEY (animal_id) REFERENCES agrimo_animal (animal_id),
  CONSTRAINT fk_agrimo_an_intake_medium FOREIGN KEY (medium_id) REFERENCES agrimo_animal_intake_medium (medium_id)
);

-- Animal compartment models; models 5 and 10 are the parametric models whose rates the program
-- computes from the element's biological half-lives.
CREATE TABLE agrimo_animal_models (
  model_id  INTEGER NOT NULL,
  animal_id INTEGER NOT NULL,
  CONSTRAINT pk_agrimo_animal_models PRIMARY KEY (model_id),
  CONSTRAINT fk_agrimo_animal_models_animal FOREIGN KEY (animal_id) REFERENCES agrimo_animal (animal_id)
);

-- The animal model used for an element (one row per element and animal).
CREATE TABLE agrimo_animal_model_finder (
  element_id INTEGER NOT NULL,
  model_id   INTEGER NOT NULL,
  CONSTRAINT pk_agrimo_animal_model_finder PRIMARY KEY (element_id, model_id),
  CONSTRAINT fk_agrimo_an_model_finder_elem FOREIGN KEY (element_id) REFERENCES element (element_id),
  CONSTRAINT fk_agrimo_an_model_finder_model FOREIGN KEY (model_id) REFERENCES agrimo_animal_models (model_id)
);

-- Rate constants (1/d) between the compartments (numbered from 1) of an animal model; rows without a
-- rate are skipped by the reader.
CREATE TABLE agrimo_animal_model_rc (
  model_id  INTEGER NOT NULL,
  comp_from INTEGER NOT NULL,
  comp_to   INTEGER NOT NULL,
  rate      DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_animal_model_rc PRIMARY KEY (model_id, comp_from, comp_to),
  CONSTRAINT fk_agrimo_animal_model_rc_model FOREIGN KEY (model_id) REFERENCES agrimo_animal_models (model_id)
);

-- Transfer factor of an element into an animal product (d/kg or d/l).
CREATE TABLE agrimo_animal_trans_factors (
  product_id      INTEGER NOT NULL,
  element_id      INTEGER NOT NULL,
  transfer_factor DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_animal_trans_factors PRIMARY KEY (product_id, element_id),
  CONSTRAINT fk_agrimo_animal_trans_fac_prod FOREIGN KEY (product_id) REFERENCES agrimo_animal_products (product_id),
  CONSTRAINT fk_agrimo_animal_trans_fac_el FOREIGN KEY (element_id) REFERENCES element (element_id)
);

-- Soil-to-plant concentration ratio of an element (Bq/kg plant per Bq/kg dry soil).
CREATE TABLE agrimo_plant_conc_ratios (
  plant_id            INTEGER NOT NULL,
  element_id          INTEGER NOT NULL,
  concentration_ratio DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_plant_conc_ratios PRIMARY KEY (plant_id, element_id),
  CONSTRAINT fk_agrimo_plant_conc_ratios_pl FOREIGN KEY (plant_id) REFERENCES agrimo_plant (plant_id),
  CONSTRAINT fk_agrimo_plant_conc_ratios_el FOREIGN KEY (element_id) REFERENCES element (element_id)
);

-- Translocation rate (1/d) between plant compartments, one row per type ("immobile", "semi-mobile",
-- "mobile"; the reader looks at the first letter) for each (plant, from, to).
CREATE TABLE agrimo_plant_model_trans_rc (
  plant_id           INTEGER NOT NULL,
  comp_from          INTEGER NOT NULL,
  comp_to            INTEGER NOT NULL,
  translocation_type VARCHAR(12) NOT NULL,
  rate               DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_plant_model_trans_rc PRIMARY KEY (plant_id, comp_from, comp_to, translocation_type),
  CONSTRAINT fk_agrimo_plant_trans_rc_plant FOREIGN KEY (plant_id) REFERENCES agrimo_plant (plant_id)
);

-- Specific-activity concentration ratios of H-3 and C-14 per food (product or plant name).
CREATE TABLE agrimo_sam_constants (
  nuclide             VARCHAR(8) NOT NULL,
  food                VARCHAR(30) NOT NULL,
  concentration_ratio DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_sam_constants PRIMARY KEY (nuclide, food)
);

-- Soil density (g/cm3); exactly one row.
CREATE TABLE agrimo_soil_density (
  soil_density DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_agrimo_soil_density PRIMARY KEY (soil_density)
);

-- One row only: a second row would make every reader's "the row" ambiguous.
SET TERM ^ ;
CREATE TRIGGER agrimo_soil_density_one_row FOR agrimo_soil_density
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM agrimo_soil_density)) THEN
    EXCEPTION ex_single_row_table;
END^
SET TERM ; ^

-- Food-chain run: family row created with the run.
CREATE TABLE agrimo_amt (
  amt_id          INTEGER NOT NULL,
  amt_type_id     INTEGER NOT NULL,
  deposition      DOUBLE PRECISION,   -- Bq/m2/s
  years_discharge INTEGER,
  evx_type_flag   SMALLINT,           -- variable runs: 1 individual, 0 collective assessment
  CONSTRAINT pk_agrimo_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_agrimo_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id)
);

CREATE TABLE agrimo_amt_plants (
  amt_id             INTEGER NOT NULL,
  plant_id           INTEGER NOT NULL,
  yield              DOUBLE PRECISION,
  dry_weight         DOUBLE PRECISION,
  number_crops       DOUBLE PRECISION,
  interception_1     DOUBLE PRECISION,
  interception_2     DOUBLE PRECISION,
  weathering_hl_1    DOUBLE PRECISION,
  weathering_hl_2    DOUBLE PRECISION,
  dep_vel            DOUBLE PRECISION,
  resuspension       DOUBLE PRECISION,
  soil_contamination DOUBLE PRECISION,
  soil_depth         DOUBLE PRECISION,
  soil_hl            DOUBLE PRECISION,
  soil_density       DOUBLE PRECISION,
  preparation        DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_amt_plants PRIMARY KEY (amt_id, plant_id),
  CONSTRAINT fk_agrimo_amt_plants_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_plants_plant FOREIGN KEY (plant_id) REFERENCES agrimo_plant (plant_id)
);
CREATE INDEX ix_agrimo_amt_plants_amt ON agrimo_amt_plants (amt_id, plant_id);

CREATE TABLE agrimo_amt_animals (
  amt_id               INTEGER NOT NULL,
  animal_id            INTEGER NOT NULL,
  life_expectancy      DOUBLE PRECISION,
  mass_meat            DOUBLE PRECISION,
  mass_liver           DOUBLE PRECISION,
  milk_production_rate DOUBLE PRECISION,
  stocking_density     DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_amt_animals PRIMARY KEY (amt_id, animal_id),
  CONSTRAINT fk_agrimo_amt_animals_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_animals_animal FOREIGN KEY (animal_id) REFERENCES agrimo_animal (animal_id)
);
CREATE INDEX ix_agrimo_amt_animals_amt ON agrimo_amt_animals (amt_id, animal_id);

CREATE TABLE agrimo_amt_animal_intake (
  amt_id    INTEGER NOT NULL,
  animal_id INTEGER NOT NULL,
  medium_id INTEGER NOT NULL,
  intake    DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_amt_animal_intake PRIMARY KEY (amt_id, animal_id, medium_id),
  CONSTRAINT fk_agrimo_amt_animal_intake_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_animal_intake_an FOREIGN KEY (animal_id) REFERENCES agrimo_animal (animal_id),
  CONSTRAINT fk_agrimo_amt_animal_intake_me FOREIGN KEY (medium_id) REFERENCES agrimo_animal_intake_medium (medium_id)
);
CREATE INDEX ix_agrimo_amt_animal_intake_amt ON agrimo_amt_animal_intake (amt_id);

CREATE TABLE agrimo_amt_animal_trans_fac (
  amt_id          INTEGER NOT NULL,
  animal_id       INTEGER,
  product_id      INTEGER NOT NULL,
  element_id      INTEGER NOT NULL,
  transfer_factor DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_amt_animal_trans_fac PRIMARY KEY (amt_id, product_id, element_id),
  CONSTRAINT fk_agrimo_amt_animal_tf_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_animal_tf_prod FOREIGN KEY (product_id) REFERENCES agrimo_animal_products (product_id),
  CONSTRAINT fk_agrimo_amt_animal_tf_el FOREIGN KEY (element_id) REFERENCES element (element_id)
);
CREATE INDEX ix_agrimo_amt_animal_tf_amt ON agrimo_amt_animal_trans_fac (amt_id);

CREATE TABLE agrimo_amt_plant_conc_ratios (
  amt_id              INTEGER NOT NULL,
  plant_id            INTEGER NOT NULL,
  element_id          INTEGER NOT NULL,
  concentration_ratio DOUBLE PRECISION,
  CONSTRAINT pk_agrimo_amt_plant_conc_ratios PRIMARY KEY (amt_id, plant_id, element_id),
  CONSTRAINT fk_agrimo_amt_plant_cr_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_plant_cr_plant FOREIGN KEY (plant_id) REFERENCES agrimo_plant (plant_id),
  CONSTRAINT fk_agrimo_amt_plant_cr_el FOREIGN KEY (element_id) REFERENCES element (element_id)
);
CREATE INDEX ix_agrimo_amt_plant_cr_amt ON agrimo_amt_plant_conc_ratios (amt_id);

-- Nuclides of a food-chain run beyond its discharged ones.
CREATE TABLE agrimo_amt_other_nuclides (
  amt_id        INTEGER NOT NULL,
  nuclide_id    INTEGER NOT NULL,
  is_discharged SMALLINT DEFAULT 1 NOT NULL,
  CONSTRAINT pk_agrimo_amt_other_nuclides PRIMARY KEY (amt_id, nuclide_id),
  CONSTRAINT fk_agrimo_amt_other_nucl_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_agrimo_amt_other_nucl_nuc FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id)
);
CREATE INDEX ix_agrimo_amt_other_nucl_amt ON agrimo_amt_other_nuclides (amt_id);
