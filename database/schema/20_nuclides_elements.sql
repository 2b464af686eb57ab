-- Nuclides, decay chains, elements, dose coefficients and gamma lines; and the run tables that list a
-- run's nuclides, element parameters and yearly discharges.

-- Elements. Column groups: food chain (f1, milk_prod_factor, bio_hl_meat, bio_hl_liver, frac_inh_ing,
-- translocation_type), river (sed_dist_coef, schaeffers_sed_coef, coag_treat_val, sand_filt_val),
-- marine (deep_kd, coastal_kd) and sea spray (a, alpha, b, beta, tdv). A null means "no value".
CREATE TABLE element (
  element_id              INTEGER NOT NULL,
  name                    VARCHAR(30) NOT NULL,
  code                    VARCHAR(2) NOT NULL,     -- chemical symbol
  atomic_number           INTEGER NOT NULL,
  is_noble_gas            SMALLINT DEFAULT 0 NOT NULL,
  terrad_material_element SMALLINT DEFAULT 0 NOT NULL, -- may make up a soil material
  translocation_type      VARCHAR(12),             -- 'immobile', 'semi-mobile' or 'mobile'
  f1                      DOUBLE PRECISION,        -- gut transfer factor, adult
  milk_prod_factor        DOUBLE PRECISION,        -- cow milk transfer factor (d/l)
  bio_hl_meat             DOUBLE PRECISION,        -- biological half-life in meat (y)
  bio_hl_liver            DOUBLE PRECISION,        -- biological half-life in liver (y)
  frac_inh_ing            DOUBLE PRECISION,        -- absorbed fraction inhaled / ingested
  sed_dist_coef           DOUBLE PRECISION,        -- river sediment Kd (m3/t)
  schaeffers_sed_coef     DOUBLE PRECISION,        -- river K prime (1/m)
  coag_treat_val          DOUBLE PRECISION,        -- fraction left after coagulation treatment
  sand_filt_val           DOUBLE PRECISION,        -- fraction left after slow sand filtration
  deep_kd                 DOUBLE PRECISION,        -- marine sediment Kd, deep water (m3/t)
  coastal_kd              DOUBLE PRECISION,        -- marine sediment Kd, coastal water (m3/t)
  a                       DOUBLE PRECISION,        -- sea-spray enrichment parameters
  alpha                   DOUBLE PRECISION,
  b                       DOUBLE PRECISION,
  beta                    DOUBLE PRECISION,
  tdv                     DOUBLE PRECISION,
  CONSTRAINT pk_element PRIMARY KEY (element_id),
  CONSTRAINT uq_element_code UNIQUE (code)
);
CREATE INDEX ix_element_atomic_number ON element (atomic_number);

-- Nuclides. decay_rate is per day (ln 2 / half-life); daughter_1 and daughter_2 are the direct
-- progeny (null: none) and branch_ratio the fraction of decays that produce daughter_1. The *_status
-- columns mark availability per model family (2 = offered). ispct 1 marks the specific-activity
-- nuclides (H-3, C-14).
CREATE TABLE nuclide (
  nuclide_id    INTEGER NOT NULL,
  name          VARCHAR(8) NOT NULL,
  element_id    INTEGER NOT NULL,
  decay_rate    DOUBLE PRECISION,     -- 1/d
  daughter_1    INTEGER,
  daughter_2    INTEGER,
  branch_ratio  DOUBLE PRECISION,
  ispct         SMALLINT DEFAULT 0 NOT NULL,
  marine_status SMALLINT DEFAULT 0 NOT NULL,
  pelago_status SMALLINT DEFAULT 0 NOT NULL,
  atmos_status  SMALLINT DEFAULT 0 NOT NULL,
  virev_status  SMALLINT DEFAULT 0 NOT NULL,
  agrimo_status SMALLINT DEFAULT 0 NOT NULL,
  aerol_status  SMALLINT DEFAULT 0 NOT NULL,
  terrad_status SMALLINT DEFAULT 0 NOT NULL,
  river_status  SMALLINT DEFAULT 0 NOT NULL,
  meg           DOUBLE PRECISION,     -- mean gamma energy per decay (MeV)
  meb           DOUBLE PRECISION,     -- mean beta energy per decay (MeV)
  skin_beta_cf  DOUBLE PRECISION,     -- skin dose rate per unit deposit ((Sv/s)/(Bq/m2))
  cloud_beta_cf DOUBLE PRECISION,     -- skin dose rate per unit air concentration ((Sv/s)/(Bq/m3))
  dep_vel       DOUBLE PRECISION,     -- dry deposition velocity (m/s); 0 for noble gases
  washout_coef  DOUBLE PRECISION,     -- washout coefficient (1/s)
  CONSTRAINT pk_nuclide PRIMARY KEY (nuclide_id),
  CONSTRAINT uq_nuclide_name UNIQUE (name),
  CONSTRAINT fk_nuclide_element FOREIGN KEY (element_id) REFERENCES element (element_id),
  CONSTRAINT fk_nuclide_daughter_1 FOREIGN KEY (daughter_1) REFERENCES nuclide (nuclide_id),
  CONSTRAINT fk_nuclide_daughter_2 FOREIGN KEY (daughter_2) REFERENCES nuclide (nuclide_id)
);

-- Committed effective dose per unit intake of members of the public (Sv/Bq) per age group.
CREATE TABLE dose_coefficients (
  nuclide_id INTEGER NOT NULL,
  age_id     INTEGER NOT NULL,
  ingestion  DOUBLE PRECISION,
  inhalation DOUBLE PRECISION,
  CONSTRAINT pk_dose_coefficients PRIMARY KEY (nuclide_id, age_id),
  CONSTRAINT fk_dose_coefficients_nuclide FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id),
  CONSTRAINT fk_dose_coefficients_age FOREIGN KEY (age_id) REFERENCES age (age_id)
);

-- Photon energy groups of the plume and deposited-gamma models (exactly 12).
CREATE TABLE gamma_energy (
  energy_id   INTEGER NOT NULL,
  energy      DOUBLE PRECISION NOT NULL,  -- group energy (MeV)
  attenuation DOUBLE PRECISION,           -- linear attenuation coefficient of air (1/m)
  param_a     DOUBLE PRECISION,           -- build-up factor B = 1 + a mu r exp(b mu r)
  param_b     DOUBLE PRECISION,
  kd_ratio    DOUBLE PRECISION,           -- finite-cloud fluence factor
  ea_ratio    DOUBLE PRECISION,           -- effective dose per air kerma (Sv/Gy)
  CONSTRAINT pk_gamma_energy PRIMARY KEY (energy_id)
);

-- Photons per decay of a nuclide, summed into the energy groups.
CREATE TABLE gamma_intensity (
  nuclide_id INTEGER NOT NULL,
  energy_id  INTEGER NOT NULL,
  intensity  DOUBLE PRECISION,
  CONSTRAINT pk_gamma_intensity PRIMARY KEY (nuclide_id, energy_id),
  CONSTRAINT fk_gamma_intensity_nuclide FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id),
  CONSTRAINT fk_gamma_intensity_energy FOREIGN KEY (energy_id) REFERENCES gamma_energy (energy_id)
);

-- A run's nuclides: discharged ones with their rate, and daughters (discharge_rate null).
-- One row per nuclide of a run.
CREATE TABLE amt_nuclides (
  amt_id         INTEGER NOT NULL,
  nuclide_id     INTEGER NOT NULL,
  is_discharged  SMALLINT DEFAULT 0 NOT NULL,
  discharge_rate DOUBLE PRECISION,      -- Bq/y
  num_daughters  INTEGER DEFAULT 0,     -- chain members kept after the head
  dep_vel        DOUBLE PRECISION,      -- m/s
  washout_coef   DOUBLE PRECISION,      -- 1/s
  CONSTRAINT pk_amt_nuclides PRIMARY KEY (amt_id, nuclide_id),
  CONSTRAINT fk_amt_nuclides_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_nuclides_nuclide FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id)
);
CREATE INDEX ix_amt_nuclides_run ON amt_nuclides (amt_id, nuclide_id);

-- Element parameters stored with a run (food chain, river and marine runs use different columns).
CREATE TABLE amt_elements (
  amt_id              INTEGER NOT NULL,
  element_id          INTEGER NOT NULL,
  bio_hl_meat         DOUBLE PRECISION,
  bio_hl_liver        DOUBLE PRECISION,
  fraction_inh_ing    DOUBLE PRECISION,
  translocation_type  VARCHAR(12),
  fish_cf             DOUBLE PRECISION,   -- m3/t
  sediment_dist_coef  DOUBLE PRECISION,   -- m3/t
  schaeffers_sed_coef DOUBLE PRECISION,   -- 1/m
  treatment_factor    DOUBLE PRECISION,
  deep_kd             DOUBLE PRECISION,
  coastal_kd          DOUBLE PRECISION,
  CONSTRAINT pk_amt_elements PRIMARY KEY (amt_id, element_id),
  CONSTRAINT fk_amt_elements_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_elements_element FOREIGN KEY (element_id) REFERENCES element (element_id)
);
CREATE INDEX ix_amt_elements_run ON amt_elements (amt_id, element_id);

-- Yearly discharges (Bq/y) of variable-discharge runs, per stack (1 for marine) and year (from 1).
CREATE TABLE amt_variable_discharges (
  amt_id         INTEGER NOT NULL,
  nuclide_id     INTEGER NOT NULL,
  stack_number   INTEGER DEFAULT 1 NOT NULL,
  year_number    INTEGER NOT NULL,
  discharge_rate DOUBLE PRECISION,
  CONSTRAINT pk_amt_variable_discharges PRIMARY KEY (amt_id, stack_number, year_number, nuclide_id),
  CONSTRAINT fk_amt_variable_discharges_amt FOREIGN KEY (amt_id) REFERENCES amt (amt_id) ON DELETE CASCADE,
  CONSTRAINT fk_amt_variable_discharges_nucl FOREIGN KEY (nuclide_id) REFERENCES nuclide (nuclide_id)
);
