-- Marine dose assessment: marine foods and ingestion rates, catches per country and compartment,
-- global circulation doses; and the marine assessment run tables.

-- Foods 1 to 4 are the concentration-factor foods: fish, crustaceans, molluscs, seaweed.
CREATE TABLE marine_food (
  food_id INTEGER NOT NULL,
  name    VARCHAR(20) NOT NULL,
  CONSTRAINT pk_marine_food PRIMARY KEY (food_id),
  CONSTRAINT uq_marine_food_name UNIQUE (name)
);

-- Critical-group and average ingestion rates (kg/y) per marine food (by name) and age group.
CREATE TABLE marine_ing_rates (
  food          VARCHAR(20) NOT NULL,
  age_id        INTEGER NOT NULL,
  critical_rate DOUBLE PRECISION NOT NULL,
  average_rate  DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_marine_ing_rates PRIMARY KEY (food, age_id),
  CONSTRAINT fk_marine_ing_rates_food FOREIGN KEY (food) REFERENCES marine_food (name),
  CONSTRAINT fk_marine_ing_rates_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);

-- Tonnes caught per year, by country name, regional compartment name and food name.
CREATE TABLE marine_catch_data (
  country     VARCHAR(60) NOT NULL,
  compartment VARCHAR(100) NOT NULL,
  food        VARCHAR(20) NOT NULL,
  quantity    DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_marine_catch_data PRIMARY KEY (country, compartment, food)
);

-- Collective dose from global circulation per unit discharge to sea (man Sv per Bq/y) per country
-- name and integration time (y); the column is chosen by the nuclide's name without its hyphen.
CREATE TABLE marine_global_dose (
  country   VARCHAR(60) NOT NULL,
  dose_time INTEGER NOT NULL,
  h3        DOUBLE PRECISION,
  c14       DOUBLE PRECISION,
  i129      DOUBLE PRECISION,
  CONSTRAINT pk_marine_global_dose PRIMARY KEY (country, dose_time)
);

-- Ingestion habits of a marine assessment. The store writes the food by name; food_id is filled in
-- from marine_food by the trigger below, so readers may join on either.
CREATE TABLE marine_amt_ingestion_pathways (
  amt_id            INTEGER NOT NULL,
  age_id            INTEGER NOT NULL,
  food              VARCHAR(20) NOT NULL,
  food_id           INTEGER,
  ingestion_rate    DOUBLE PRECISION,   -- kg/y
  fraction_local    DOUBLE PRECISION,
  fraction_regional DOUBLE PRECISION,
  CONSTRAINT pk_marine_amt_ing_path PRIMARY KEY (amt_id, age_id, food),
  CONSTRAINT fk_marine_amt_ing_path_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_ing_path_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);
CREATE INDEX ix_marine_amt_ing_path_amt ON marine_amt_ingestion_pathways (amt_id, age_id);

SET TERM ^ ;
CREATE TRIGGER marine_amt_ing_path_food FOR marine_amt_ingestion_pathways
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.food_id IS NULL AND NEW.food IS NOT NULL) THEN
    NEW.food_id = (SELECT food_id FROM marine_food WHERE LOWER(name) = LOWER(TRIM(NEW.food)));
  IF (NEW.food IS NULL AND NEW.food_id IS NOT NULL) THEN
    NEW.food = (SELECT name FROM marine_food WHERE food_id = NEW.food_id);
END^
SET TERM ; ^

-- External exposure habits (h/y in the local and the regional compartment) per pathway name.
CREATE TABLE marine_amt_external_pathways (
  amt_id        INTEGER NOT NULL,
  age_id        INTEGER NOT NULL,
  pathway       VARCHAR(40) NOT NULL,
  time_local    DOUBLE PRECISION,
  time_regional DOUBLE PRECISION,
  CONSTRAINT pk_marine_amt_external_pathways PRIMARY KEY (amt_id, age_id, pathway),
  CONSTRAINT fk_marine_amt_ext_path_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_ext_path_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);
CREATE INDEX ix_marine_amt_ext_path_amt ON marine_amt_external_pathways (amt_id, age_id);

-- Sea-spray inhalation habits: location (a compartment name, possibly '(local compartment)'),
-- distance from the coast (m), occupancy (h/y) and breathing rate (m3/y).
CREATE TABLE marine_amt_seaspray (
  amt_id          INTEGER NOT NULL,
  age_id          INTEGER NOT NULL,
  location        VARCHAR(150),
  dist_from_coast DOUBLE PRECISION,
  occupancy       DOUBLE PRECISION,
  inhalation_rate DOUBLE PRECISION,
  CONSTRAINT pk_marine_amt_seaspray PRIMARY KEY (amt_id, age_id),
  CONSTRAINT fk_marine_amt_seaspray_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_marine_amt_seaspray_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);
CREATE INDEX ix_marine_amt_seaspray_amt ON marine_amt_seaspray (amt_id, age_id);
