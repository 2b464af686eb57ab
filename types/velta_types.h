// The value types every part of the main program shares: arrays, records, enumerations and the
// exceptions raised when the database is opened. Include this one header.
#pragma once

#include "agrimo_records.h"
#include "arrays.h"
#include "atmos_records.h"
#include "catalogue_records.h"
#include "date_time.h"
#include "enumerations.h"
#include "exceptions.h"
#include "key_value_pair.h"
#include "marine_records.h"
#include "missing_value.h"
#include "nuclide_records.h"
#include "reference_records.h"
#include "river_records.h"
#include "site_records.h"
#include "terrad_records.h"
