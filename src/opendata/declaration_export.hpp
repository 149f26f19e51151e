#pragma once
// Declarations written out for other software: CSV (RFC 4180, one row per goods item with the
// boxes of its declaration beside it) or JSON (an array of declarations, each with its goods
// items), UTF-8, numbers as numbers, dates as YYYY-MM-DD, blank boxes empty or null. The JSON
// follows the schema json_schema() gives, shipped as schema/declarations.schema.json.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "opendata/stored_declarations.hpp"

namespace gtd::opendata {

enum class ExportFormat : std::uint8_t { csv, json };

// Every chosen declaration read and written to `out`; the first fault ("doc/00041.imd: goods
// item 3, box 38 (box38_net_weight): '12,5' is not a number") comes back and writing stops
// there, so the caller keeps nothing of a failed export. Empty when all went well.
std::string export_declarations(dos::Files& files, std::span<const StoredDeclaration> chosen,
                                ExportFormat format, std::ostream& out);

// The JSON Schema (draft 2020-12) of the JSON export, built from the same box tables.
std::string json_schema();

}  // namespace gtd::opendata
