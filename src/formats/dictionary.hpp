#pragma once
// Dictionaries: the file format, its description file and the operations on an open file.
#include "formats/dictionary_description.hpp"
#include "formats/dictionary_file.hpp"
#include "formats/dictionary_format.hpp"
