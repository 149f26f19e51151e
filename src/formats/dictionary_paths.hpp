#pragma once
// The dictionaries of an installation by what they hold: the main menu's record editor jobs and
// the form editor's keys that open one in the record editor (or the nomenclature in its
// browser) name them from here.
#include <string_view>

namespace gtd::formats::dictionary_path {

inline constexpr std::string_view domestic_firms = "dat\\imp.dat";
inline constexpr std::string_view foreign_partners = "dat\\exp.dat";
inline constexpr std::string_view currencies = "dat\\currenc.dat";
inline constexpr std::string_view countries = "dat\\earth.dat";
inline constexpr std::string_view customs_offices = "dat\\duane.dat";
inline constexpr std::string_view payment_kinds = "dat\\dnpay.dat";
inline constexpr std::string_view units = "dat\\measure.dat";
inline constexpr std::string_view transaction_kinds = "dat\\typemade.dat";
inline constexpr std::string_view declaration_types = "dat\\oldtyp.dat";
inline constexpr std::string_view banks = "dat\\bank.dat";
inline constexpr std::string_view warehouses = "dat\\sklad.dat";
inline constexpr std::string_view documents = "dat\\doc.dat";
inline constexpr std::string_view payment_accounts = "dat\\nalins.dat";
inline constexpr std::string_view delivery_terms = "dat\\cond.dat";
inline constexpr std::string_view customs_regimes = "dat\\dnreg.dat";
inline constexpr std::string_view transport_kinds = "dat\\trans.dat";
inline constexpr std::string_view procedure_fees = "dat\\dnalg.dat";
inline constexpr std::string_view regime_particulars = "dat\\osreg.dat";
inline constexpr std::string_view duty_preferences = "dat\\free.dat";
inline constexpr std::string_view vat_preferences = "dat\\ndsfree.dat";
inline constexpr std::string_view payment_forms = "dat\\rform.dat";
inline constexpr std::string_view representatives = "dat\\brok.dat";
inline constexpr std::string_view phones = "dat\\spcod.dat";
inline constexpr std::string_view print_corrections = "dat\\grahint.dat";
inline constexpr std::string_view nomenclature = "dat\\code.esd";

}  // namespace gtd::formats::dictionary_path
