-- Plume model (Virev): meteorological schemes and categories, Hosker coefficients, surface roughness
-- classes, default distances and release heights; and the plume run tables.

-- Meteorological schemes: 1 has the categories A to F and two rain categories, 2 has three normal,
-- three poor and three rain categories.
CREATE TABLE met_schemes (
  scheme_id INTEGER NOT NULL,
  name      VARCHAR(40) NOT NULL,
  CONSTRAINT pk_met_schemes PRIMARY KEY (scheme_id)
);

-- Meteorological categories with default wind speed (m/s) and mixing layer depth (m); rain 0 marks
-- a dry category; the wind speed limits are whole m/s. Names may repeat (three "Normal" categories).
CREATE TABLE met_categories (
  category_id        INTEGER NOT NULL,
  name               VARCHAR(20) NOT NULL,
  wind_speed         DOUBLE PRECISION NOT NULL,
  mixing_layer_depth DOUBLE PRECISION NOT NULL,
  rain               SMALLINT DEFAULT 0 NOT NULL,
  wind_speed_max     INTEGER NOT NULL,
  wind_speed_min     INTEGER NOT NULL,
  CONSTRAINT pk_met_categories PRIMARY KEY (category_id)
);
CREATE INDEX ix_met_categories_name ON met_categories (name);

CREATE TABLE met_scheme_categories (
  scheme_id   INTEGER NOT NULL,
  category_id INTEGER NOT NULL,
  CONSTRAINT pk_met_scheme_categories PRIMARY KEY (scheme_id, category_id),
  CONSTRAINT fk_met_scheme_categories_scheme FOREIGN KEY (scheme_id) REFERENCES met_schemes (scheme_id),
  CONSTRAINT fk_met_scheme_categories_cat FOREIGN KEY (category_id) REFERENCES met_categories (category_id)
);

-- Hosker coefficients of the vertical spread: sigma_z = F(z0, x) a x^b / (1 + c x^d), x in m.
CREATE TABLE met_hosker_coef (
  category_id INTEGER NOT NULL,
  a           DOUBLE PRECISION NOT NULL,
  b           DOUBLE PRECISION NOT NULL,
  c           DOUBLE PRECISION NOT NULL,
  d           DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_met_hosker_coef PRIMARY KEY (category_id),
  CONSTRAINT fk_met_hosker_coef_category FOREIGN KEY (category_id) REFERENCES met_categories (category_id)
);

-- Plume (dispersion) schemes; each uses the categories of one meteorological scheme.
CREATE TABLE virev_schemes (
  virev_scheme_id INTEGER NOT NULL,
  name            VARCHAR(40) NOT NULL,
  met_scheme_id   INTEGER NOT NULL,
  CONSTRAINT pk_virev_schemes PRIMARY KEY (virev_scheme_id),
  CONSTRAINT uq_virev_schemes_name UNIQUE (name),
  CONSTRAINT fk_virev_schemes_met FOREIGN KEY (met_scheme_id) REFERENCES met_schemes (scheme_id)
);

-- Surface roughness classes: roughness length z0 (m), an index, and the Hosker roughness
-- coefficients f, g, h, i of F(z0, x).
CREATE TABLE virev_surface_roughness (
  roughness_id INTEGER NOT NULL,
  rough_length DOUBLE PRECISION NOT NULL,
  rough_index  DOUBLE PRECISION NOT NULL,
  f            DOUBLE PRECISION NOT NULL,
  g            DOUBLE PRECISION NOT NULL,
  h            DOUBLE PRECISION NOT NULL,
  i            DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_virev_surface_roughness PRIMARY KEY (roughness_id)
);

-- Default downwind distances (m) and release heights (m).
CREATE TABLE virev_distances (
  distance DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_virev_distances PRIMARY KEY (distance)
);
CREATE TABLE virev_release_heights (
  height DOUBLE PRECISION NOT NULL,
  CONSTRAINT pk_virev_release_heights PRIMARY KEY (height)
);

-- Plume run: family row created with the run; roughness class and scheme written by the store.
CREATE TABLE virev_amt (
  amt_id       INTEGER NOT NULL,
  amt_type_id  INTEGER NOT NULL,
  roughness_id INTEGER,
  scheme_id    INTEGER,
  CONSTRAINT pk_virev_amt PRIMARY KEY (amt_id),
  CONSTRAINT fk_virev_amt_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_virev_amt_type FOREIGN KEY (amt_type_id) REFERENCES amt_types (amt_type_id),
  CONSTRAINT fk_virev_amt_roughness FOREIGN KEY (roughness_id) REFERENCES virev_surface_roughness (roughness_id),
  CONSTRAINT fk_virev_amt_scheme FOREIGN KEY (scheme_id) REFERENCES virev_schemes (virev_scheme_id)
);

CREATE TABLE virev_amt_distances (
  amt_id   INTEGER NOT NULL,
  distance DOUBLE PRECISION NOT NULL,   -- m
  CONSTRAINT pk_virev_amt_distances PRIMARY KEY (amt_id, distance),
  CONSTRAINT fk_virev_amt_distances_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

CREATE TABLE virev_amt_release_height (
  amt_id         INTEGER NOT NULL,
  release_height DOUBLE PRECISION NOT NULL,   -- m
  CONSTRAINT pk_virev_amt_release_height PRIMARY KEY (amt_id, release_height),
  CONSTRAINT fk_virev_amt_release_height_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE
);

-- Wind speed and mixing layer depth used per category. met_scheme_id is 0 when the plume scheme had
-- no row, so it carries no foreign key.
CREATE TABLE virev_amt_met (
  amt_id          INTEGER NOT NULL,
  virev_scheme_id INTEGER,
  met_scheme_id   INTEGER,
  category_id     INTEGER NOT NULL,
  wind_speed      DOUBLE PRECISION,   -- m/s
  mixing_layer    DOUBLE PRECISION,   -- m
  CONSTRAINT pk_virev_amt_met PRIMARY KEY (amt_id, category_id),
  CONSTRAINT fk_virev_amt_met_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_virev_amt_met_category FOREIGN KEY (category_id) REFERENCES met_categories (category_id)
);
CREATE INDEX ix_virev_amt_met_amt ON virev_amt_met (amt_id, category_id);

-- Meteorological categories of a plume run (kept for the run; removed with it).
CREATE TABLE amt_met_categories (
  amt_id      INTEGER NOT NULL,
  category_id INTEGER NOT NULL,
  CONSTRAINT pk_amt_met_categories PRIMARY KEY (amt_id, category_id),
  CONSTRAINT fk_amt_met_categories_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_met_categories_category FOREIGN KEY (category_id) REFERENCES met_categories (category_id)
);
CREATE INDEX ix_amt_met_categories_amt ON amt_met_categories (amt_id);
