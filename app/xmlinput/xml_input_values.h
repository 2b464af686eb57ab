// Reading values out of a validated calculation input file: the loaders of every calculation type use
// these, so a missing node or a text that is not a number is one load error naming what was read.
#pragma once

#include <stdexcept>
#include <string>

#include "xml_document.h"

namespace velta::xmlinput {

// Leading and trailing white space removed.
std::string trimmed(const std::string& text);

// The trimmed text of the node at `path` below `parent`; a missing node throws std::runtime_error
// "The input file lacks "<path>".".
std::string required(const xml::XmlNode& parent, const std::string& path);

// A number read with the full stop whatever the locale; anything else throws std::runtime_error
// naming `what` and quoting the text as a printable excerpt, as every text of the file is quoted.
double number(const std::string& text, const std::string& what);

// A whole number with optional sign; anything else (a point, an exponent) throws std::runtime_error
// naming `what` and quoting the text.
int integer(const std::string& text, const std::string& what);

// A value read from the file, held to the rule of the form that edits it: `problem` is that rule's
// message for the value, empty when the form takes it. Gives the value, or throws std::runtime_error
// "The input file's <what> (<value>) is refused: <problem>".
double accepted(double value, const std::string& what, const std::string& problem);

// The error of a name in the file that the database does not hold: "The input file names an unknown
// <what>: <name>.", the name quoted.
std::runtime_error unknownName(const std::string& what, const std::string& name);

}  // namespace velta::xmlinput
