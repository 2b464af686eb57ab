// The compartment systems of a food-chain run, without windows: for each used plant model its transfers
// (a rate per period, per element where the rate depends on the element), change times, source split,
// yearly inventory resets, extra output times and reported compartments; with the pasture, the cow's and
// the sheep's transfers per element. Rates are per day, compartments numbered from 1.
#pragma once

#include <functional>
#include <string>

#include "agrimo_data.h"
#include "calculation_problems.h"

namespace velta::models {

// Receives the status texts of the step ("Calculating rate constants (PST)" …).
using StatusSink = std::function<void(const std::string&)>;

// The text of a failed fractions check of an animal model.
inline constexpr const char* ANIMAL_FRACTIONS_TEXT =
    "Fractions transferred and biological half-lives are incompatible for this model. \r\n"
    "Reduce fractions transferred or increase biological half-life.";

// Fills the rate-constant containers of Data for every used plant model (and, with the pasture, the
// used animals). Refuses parameters that would divide by zero, a plant compartment pair without its
// three translocation rates, and an animal whose fractions transferred leave nothing (sum of at least
// 1), naming the plant, animal or element; the containers are then incomplete and must not be solved.
Problems BuildRateConstants(TAgrimoData& Data, const StatusSink& status = {});

// The animal models on top of pasture model k (called by BuildRateConstants for each used animal a).
Problems CowRateConstants(TAgrimoData& Data, std::size_t a, std::size_t k);
Problems SheepRateConstants(TAgrimoData& Data, std::size_t a, std::size_t k);

}  // namespace velta::models
