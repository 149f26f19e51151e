// Every program of the suite under its name, with its jobs for the main menu.
#include "app/program_registry.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "formats/dictionary_paths.hpp"
#include "kit/program_files.hpp"
#include "platform/text/cp866.hpp"
#include "programs/archiv/archiv.hpp"
#include "programs/colors/colors.hpp"
#include "programs/daybk/daybk.hpp"
#include "programs/declar/declar.hpp"
#include "programs/docdel/docdel.hpp"
#include "programs/docin/docin.hpp"
#include "programs/docld/docld.hpp"
#include "programs/docout/docout.hpp"
#include "programs/dolist/dolist.hpp"
#include "programs/invoic/invoic.hpp"
#include "programs/lawbk/lawbk.hpp"
#include "programs/nomvw/nomvw.hpp"
#include "programs/notepd/notepd.hpp"
#include "programs/optset/optset.hpp"
#include "programs/paytyp/paytyp.hpp"
#include "programs/prefs/prefs.hpp"
#include "programs/ratset/ratset.hpp"
#include "programs/ratvw/ratvw.hpp"
#include "programs/recedt/recedt.hpp"
#include "programs/rinfo/rinfo.hpp"
#include "programs/tarsel/tarsel.hpp"

namespace gtd {

namespace {

namespace dictionary_path = formats::dictionary_path;

using shell::Job;
using shell::Program;

// The declaration editor's jobs: its start modes 0-13 that do something.
constexpr auto kNewDeclaration = "Новая декларация"_cp;
// The texts are constants at namespace scope, so their bytes exist for the whole run and a job row
// can refer to them without owning a copy.
constexpr auto kOpenDeclaration = "Открыть старую декларацию"_cp;
constexpr auto kCopyDeclaration = "Создание копии старой декларации"_cp;
constexpr auto kChangeType = "Изменение типа декларации"_cp;
constexpr auto kCheckDeclaration = "Проверка декларации"_cp;
constexpr auto kPrintDeclarations = "Распечатка деклараций"_cp;
constexpr auto kElectronicCopy = "Создание электронной копии"_cp;
// From here on the jobs concern payment orders; they take the start modes 10 to 13 in this order.
constexpr auto kNewPaymentOrder = "Новое платежное поручение"_cp;
constexpr auto kEditPaymentOrder = "Редактирование платежного поручения"_cp;
constexpr auto kDeletePaymentOrder = "Удаление платежного поручения"_cp;
constexpr auto kPrintPaymentOrder = "Печать платежного поручения"_cp;

// The number in a row is the start mode, and it does not follow the menu order: the first row
// makes a new declaration with mode 1, the second opens an old one with mode 0. Changing a number
// makes the same text start another job. Modes 2, 7 and 8 have no row.
constexpr Job kDeclarJobs[] = {
    {bytes_of(kNewDeclaration), 1},     {bytes_of(kOpenDeclaration), 0},
    {bytes_of(kCopyDeclaration), 3},    {bytes_of(kChangeType), 5},
    {bytes_of(kCheckDeclaration), 4},   {bytes_of(kPrintDeclarations), 9},
    {bytes_of(kElectronicCopy), 6},     {bytes_of(kNewPaymentOrder), 10},
    {bytes_of(kEditPaymentOrder), 11},  {bytes_of(kDeletePaymentOrder), 12},
    {bytes_of(kPrintPaymentOrder), 13},
};

// The settings-file editor's jobs: each settings file of the installation by its path.
constexpr auto kSystemSettings = "Общие настройки (cnf\\system.cnf)"_cp;
// The path in brackets is only display text. The file itself comes from the third field of the
// matching row in kOptsetJobs, so a renamed file has to be changed in both places.
constexpr auto kDeclarantSettings = "Данные декларанта (cnf\\dekl.cnf)"_cp;
constexpr auto kPrintSettings = "Параметры печати (cnf\\prnpar.cnf)"_cp;
constexpr auto kModemSettings = "Параметры модема (cnf\\modem.cnf)"_cp;

// The four rows share start mode 0 and differ only in text and path. The doubled backslash is one
// character in the string, so "cnf\\system.cnf" is 14 characters long.
constexpr Job kOptsetJobs[] = {
    {bytes_of(kSystemSettings), 0, "cnf\\system.cnf"},
    {bytes_of(kDeclarantSettings), 0, "cnf\\dekl.cnf"},
    {bytes_of(kPrintSettings), 0, "cnf\\prnpar.cnf"},
    {bytes_of(kModemSettings), 0, "cnf\\modem.cnf"},
};

constexpr auto kPaymentsByType = "Платежи по типам деклараций"_cp;
// A single job is still an array of one, because a row of kPrograms takes its jobs as a list. A
// second job is one more element here and needs no change there.
constexpr Job kPaytypJobs[] = {{bytes_of(kPaymentsByType), 0}};

// The declaration list is started by the programs that pick declarations; this job shows the
// declarations of doc on their own.
constexpr auto kDeclarationList = "Список деклараций"_cp;
// The third field holds a request constant here instead of a file path.
constexpr Job kDolistJobs[] = {{bytes_of(kDeclarationList), 0, docs::kMenuListRequest}};

// The archive transfer: start mode 0 into arc, 1 back into doc.
constexpr auto kToArchive = "Перенос деклараций в архив"_cp;
constexpr auto kFromArchive = "Восстановление деклараций из архива"_cp;
// Both directions belong to one program and only the start mode separates them, so swapping the
// numbers would turn archiving into restoring.
constexpr Job kArchivJobs[] = {{bytes_of(kToArchive), 0}, {bytes_of(kFromArchive), 1}};

// The invoice program: start modes 0-3.
constexpr auto kNewInvoice = "Новая накладная"_cp;
constexpr auto kEditInvoice = "Редактирование накладной"_cp;
constexpr auto kDeleteInvoice = "Удаление накладной"_cp;
constexpr auto kPrintInvoice = "Печать накладной"_cp;
// The modes happen to equal the row positions here, but it is the written number that counts: a
// row inserted in the middle must leave the other numbers as they are.
constexpr Job kInvoicJobs[] = {
    {bytes_of(kNewInvoice), 0},
    {bytes_of(kEditInvoice), 1},
    {bytes_of(kDeleteInvoice), 2},
    {bytes_of(kPrintInvoice), 3},
};

constexpr auto kDeleteDeclarations = "Удаление деклараций"_cp;
// Deletion is a program of its own and not a mode of the declaration editor, hence its separate
// row in kPrograms.
constexpr Job kDocdelJobs[] = {{bytes_of(kDeleteDeclarations), 0}};

// Transfer between computers: export to a diskette, import from one.
constexpr auto kExportDeclarations = "Экспорт деклараций на дискету"_cp;
constexpr Job kDocoutJobs[] = {{bytes_of(kExportDeclarations), 0}};
constexpr auto kImportDeclarations = "Импорт деклараций с дискеты"_cp;
// Export and import are two programs, unlike the two archive directions, so both use mode 0 and
// the row in kPrograms that holds the job decides the direction.
constexpr Job kDocinJobs[] = {{bytes_of(kImportDeclarations), 0}};

// The record editor's jobs: each dictionary of the installation by its path.
constexpr auto kDomesticFirms = "Отечественные предприятия"_cp;
constexpr auto kForeignPartners = "Иностранные партнеры"_cp;
constexpr auto kCurrencies = "Валюты"_cp;
constexpr auto kCountries = "Страны мира"_cp;
constexpr auto kCustomsOffices = "Таможни"_cp;
constexpr auto kPaymentKinds = "Виды платежей"_cp;
constexpr auto kUnits = "Единицы измерения"_cp;
constexpr auto kTransactionKinds = "Характер сделки"_cp;
constexpr auto kDeclarationTypes = "Типы деклараций"_cp;
constexpr auto kBanks = "Банки"_cp;
constexpr auto kWarehouses = "Склады"_cp;
constexpr auto kDocuments = "Документы"_cp;
constexpr auto kPaymentAccounts = "Счета для уплаты платежей"_cp;
constexpr auto kDeliveryTerms = "Условия поставки"_cp;
constexpr auto kCustomsRegimes = "Таможенные режимы"_cp;
constexpr auto kTransportKinds = "Виды транспорта"_cp;
constexpr auto kProcedureFees = "Сборы за таможенное оформление"_cp;
constexpr auto kRegimeParticulars = "Особенности режима"_cp;
constexpr auto kDutyPreferences = "Льготы по пошлине"_cp;
constexpr auto kVatPreferences = "Льготы по НДС"_cp;
constexpr auto kPaymentForms = "Формы расчетов"_cp;
constexpr auto kRepresentatives = "Представители декларанта"_cp;
constexpr auto kPhones = "Телефоны"_cp;
constexpr auto kPrintCorrections = "Поправки графической печати"_cp;
// Every row starts the same editor in mode 0, and the path alone decides which dictionary it gets.
// Text and path are paired by hand: a wrong path beside a right text still compiles and offers the
// wrong dictionary. A new dictionary needs a text constant, a path in dictionary_path and a row
// here.
constexpr Job kRecedtJobs[] = {
    {bytes_of(kDomesticFirms), 0, dictionary_path::domestic_firms},
    {bytes_of(kForeignPartners), 0, dictionary_path::foreign_partners},
    {bytes_of(kCurrencies), 0, dictionary_path::currencies},
    {bytes_of(kCountries), 0, dictionary_path::countries},
    {bytes_of(kCustomsOffices), 0, dictionary_path::customs_offices},
    {bytes_of(kPaymentKinds), 0, dictionary_path::payment_kinds},
    {bytes_of(kUnits), 0, dictionary_path::units},
    {bytes_of(kTransactionKinds), 0, dictionary_path::transaction_kinds},
    {bytes_of(kDeclarationTypes), 0, dictionary_path::declaration_types},
    {bytes_of(kBanks), 0, dictionary_path::banks},
    {bytes_of(kWarehouses), 0, dictionary_path::warehouses},
    {bytes_of(kDocuments), 0, dictionary_path::documents},
    {bytes_of(kPaymentAccounts), 0, dictionary_path::payment_accounts},
    {bytes_of(kDeliveryTerms), 0, dictionary_path::delivery_terms},
    {bytes_of(kCustomsRegimes), 0, dictionary_path::customs_regimes},
    {bytes_of(kTransportKinds), 0, dictionary_path::transport_kinds},
    {bytes_of(kProcedureFees), 0, dictionary_path::procedure_fees},
    {bytes_of(kRegimeParticulars), 0, dictionary_path::regime_particulars},
    {bytes_of(kDutyPreferences), 0, dictionary_path::duty_preferences},
    {bytes_of(kVatPreferences), 0, dictionary_path::vat_preferences},
    {bytes_of(kPaymentForms), 0, dictionary_path::payment_forms},
    {bytes_of(kRepresentatives), 0, dictionary_path::representatives},
    {bytes_of(kPhones), 0, dictionary_path::phones},
    {bytes_of(kPrintCorrections), 0, dictionary_path::print_corrections},
};

// The dictionaries and the settings files each make a sub-menu of the main menu.
constexpr auto kDictionaries = "Справочники"_cp;
// Both titles are used as the fourth field of a row in kPrograms, this one for the settings-file
// editor and kDictionaries for the record editor.
constexpr auto kSettingsFiles = "Настройки"_cp;

constexpr auto kNotebook = "Записная книжка"_cp;
constexpr Job kNotepdJobs[] = {{bytes_of(kNotebook), 0}};

constexpr auto kAdditionalSettings = "Дополнительные настройки"_cp;
// This job belongs to a different program from the settings files, so it is not one of the jobs
// under the kSettingsFiles title.
constexpr Job kPrefsJobs[] = {{bytes_of(kAdditionalSettings), 0}};

constexpr auto kLawTexts = "Законодательство"_cp;
constexpr Job kLawbkJobs[] = {{bytes_of(kLawTexts), 0}};

constexpr auto kCalendar = "Календарь и планы"_cp;
constexpr Job kDaybkJobs[] = {{bytes_of(kCalendar), 0}};

// The colours program takes its job word from the exchange buffer instead of a start mode.
constexpr auto kScreenColours = "Настройка цветов экрана"_cp;
constexpr auto kWindowColours = "Настройка цвета окон"_cp;
// Both rows have start mode 0, so the word in the third field is all that tells the two jobs
// apart.
constexpr Job kColorsJobs[] = {
    {bytes_of(kScreenColours), 0, tools::kScreenPaletteArgument},
    {bytes_of(kWindowColours), 0, tools::kWindowColoursArgument},
};

// The nomenclature browser opens the shipped nomenclature.
constexpr auto kNomenclature = "Товарная номенклатура ВЭД"_cp;
// The path comes from the same set as the record editor's, but the nomenclature has no row in
// kRecedtJobs: it is offered through this browser only.
constexpr Job kNomvwJobs[] = {{bytes_of(kNomenclature), 0, dictionary_path::nomenclature}};

// The rate editor maintains the rate base of the shipped nomenclature.
constexpr auto kRateEditor = "Пошлины, режимы, нормативы"_cp;
constexpr Job kRatsetJobs[] = {{bytes_of(kRateEditor), 0}};

// A row is the name, the entry function, the jobs and, for two editors, a sub-menu title; where
// the title is left out the field keeps its default. Empty braces mean that the program has no job
// for the main menu, as with the declaration loader and three of the tariff programs. Such a row
// still matters, because without it the program would be missing from both the table and the list
// of names.
constexpr Program kPrograms[] = {
    {common::program_file::declaration_editor.name(), editor::declar_main, kDeclarJobs},
    {common::program_file::declaration_loader.name(), docs::docld_main, {}},
    {common::program_file::declaration_list.name(), docs::dolist_main, kDolistJobs},
    {docs::kArchivName, docs::archiv_main, kArchivJobs},
    {docs::kDocdelName, docs::docdel_main, kDocdelJobs},
    {tools::kOptsetName, tools::optset_main, kOptsetJobs, bytes_of(kSettingsFiles)},
    {tools::kPaytypName, tools::paytyp_main, kPaytypJobs},
    {tools::kPrefsName, tools::prefs_main, kPrefsJobs},
    {tools::kColorsName, tools::colors_main, kColorsJobs},
    {tools::kRecedtName, tools::recedt_main, kRecedtJobs, bytes_of(kDictionaries)},
    {tools::kNotepdName, tools::notepd_main, kNotepdJobs},
    {tools::kLawbkName, tools::lawbk_main, kLawbkJobs},
    {tools::kDaybkName, tools::daybk_main, kDaybkJobs},
    {tariff::kNomvwName, tariff::nomvw_main, kNomvwJobs},
    {tariff::kRinfoName, tariff::rinfo_main, {}},
    {tariff::kRatvwName, tariff::ratvw_main, {}},
    {tariff::kTarselName, tariff::tarsel_main, {}},
    {tariff::kRatsetName, tariff::ratset_main, kRatsetJobs},
    {output::kInvoicName, output::invoic_main, kInvoicJobs},
    {docs::kDocoutName, docs::docout_main, kDocoutJobs},
    {docs::kDocinName, docs::docin_main, kDocinJobs},
};

}  // namespace

// The array is constexpr with static storage, so it is ready before any code runs and a result
// that merely refers to it stays valid until the end.
shell::ProgramTable suite_programs() {
    return kPrograms;
}

// The names are derived from kPrograms, so a program added there appears here with no second list
// to maintain. They keep the order of the table, with the declaration editor at index 0.
std::span<const std::string_view> suite_program_names() {
    // The array must be static: the returned span only points at it, and an ordinary local would
    // be gone on return. It is filled once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const auto names = [] {
        // Taking the size from the table lets the transform fill each element exactly and never
        // write past the end; 21 rows give 21 names.
        std::array<std::string_view, std::size(kPrograms)> out;
        // A string_view copies no characters, so the text behind the names in the rows has to
        // outlive this list.
        std::transform(std::begin(kPrograms), std::end(kPrograms), out.begin(),
                       [](const shell::Program& p) { return p.name; });
        return out;
    }();
    return names;
}

}  // namespace gtd
