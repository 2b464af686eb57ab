-- Meteorological data files (frequencies of each category per wind sector) and population grids
-- (sector sets, distance sets, populations per cell) of the sites.

-- A meteorological data file: scheme, description, start angle of the first sector (degrees; the
-- sector count is 180 / start_angle), whether directions are those the wind blows into, and whether
-- a user added it (0 delivered, 1 user).
CREATE TABLE met_data_files (
  met_id        INTEGER NOT NULL,
  scheme_id     INTEGER NOT NULL,
  description   VARCHAR(100),
  start_angle   DOUBLE PRECISION NOT NULL,
  blows_into    SMALLINT DEFAULT 0 NOT NULL,
  user_supplied SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_met_data_files PRIMARY KEY (met_id),
  CONSTRAINT fk_met_data_files_scheme FOREIGN KEY (scheme_id) REFERENCES met_schemes (scheme_id)
);

-- Fraction of the year in each (category, sector); all fractions of one file add up to 1.
CREATE TABLE met_data_frequencies (
  met_id        INTEGER NOT NULL,
  scheme_id     INTEGER,
  category_id   INTEGER NOT NULL,
  sector_number INTEGER NOT NULL,
  frequency     DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_met_data_frequencies PRIMARY KEY (met_id, category_id, sector_number),
  CONSTRAINT fk_met_data_frequencies_file FOREIGN KEY (met_id) REFERENCES met_data_files (met_id) ON DELETE CASCADE,
  CONSTRAINT fk_met_data_frequencies_cat FOREIGN KEY (category_id) REFERENCES met_categories (category_id)
);

-- Meteorological data file used by a run.
CREATE TABLE amt_met_files (
  amt_id INTEGER NOT NULL,
  met_id INTEGER NOT NULL,
  CONSTRAINT pk_amt_met_files PRIMARY KEY (amt_id, met_id),
  CONSTRAINT fk_amt_met_files_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_met_files_met FOREIGN KEY (met_id) REFERENCES met_data_files (met_id)
);
CREATE INDEX ix_amt_met_files_amt ON amt_met_files (amt_id);

-- Sector sets: 1, 2 and 3 hold 12, 18 and 8 sectors; users add "<site>_user" sets.
CREATE TABLE pop_grid_sector_sets (
  sector_set_id INTEGER NOT NULL,
  name          VARCHAR(150) NOT NULL,
  CONSTRAINT pk_pop_grid_sector_sets PRIMARY KEY (sector_set_id)
);
CREATE TABLE pop_grid_sectors (
  sector_set_id INTEGER NOT NULL,
  sector_number INTEGER NOT NULL,
  CONSTRAINT pk_pop_grid_sectors PRIMARY KEY (sector_set_id, sector_number),
  CONSTRAINT fk_pop_grid_sectors_set FOREIGN KEY (sector_set_id) REFERENCES pop_grid_sector_sets (sector_set_id)
);

-- Distance sets: ring boundaries (m), ascending.
CREATE TABLE pop_grid_distance_sets (
  distance_set_id INTEGER NOT NULL,
  name            VARCHAR(150) NOT NULL,
  CONSTRAINT pk_pop_grid_distance_sets PRIMARY KEY (distance_set_id)
);
CREATE TABLE pop_grid_distances (
  distance_set_id INTEGER NOT NULL,
  distance_number INTEGER NOT NULL,
  distance        DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_pop_grid_distances PRIMARY KEY (distance_set_id, distance_number),
  CONSTRAINT fk_pop_grid_distances_set FOREIGN KEY (distance_set_id) REFERENCES pop_grid_distance_sets (distance_set_id)
);

-- Population grids of a site (user_supplied: 0 delivered, 1 imported, 2 placeholder).
CREATE TABLE pop_grids (
  pop_grid_id     INTEGER NOT NULL,
  name            VARCHAR(150) NOT NULL,
  site_id         INTEGER NOT NULL,
  sector_set_id   INTEGER NOT NULL,
  distance_set_id INTEGER NOT NULL,
  user_supplied   SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT pk_pop_grids PRIMARY KEY (pop_grid_id),
  CONSTRAINT fk_pop_grids_site FOREIGN KEY (site_id) REFERENCES sites (site_id),
  CONSTRAINT fk_pop_grids_sector_set FOREIGN KEY (sector_set_id) REFERENCES pop_grid_sector_sets (sector_set_id),
  CONSTRAINT fk_pop_grids_distance_set FOREIGN KEY (distance_set_id) REFERENCES pop_grid_distance_sets (distance_set_id)
);
CREATE INDEX ix_pop_grids_name ON pop_grids (name);

CREATE TABLE pop_grid_populations (
  pop_grid_id     INTEGER NOT NULL,
  distance_number INTEGER NOT NULL,
  sector_number   INTEGER NOT NULL,
  distance_set_id INTEGER,
  sector_set_id   INTEGER,
  population      DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_pop_grid_populations PRIMARY KEY (pop_grid_id, distance_number, sector_number),
  CONSTRAINT fk_pop_grid_populations_grid FOREIGN KEY (pop_grid_id) REFERENCES pop_grids (pop_grid_id) ON DELETE CASCADE
);
