// Every program of the suite, with its jobs for the main menu.
#include "program_registry.hpp"

#include "editor/declar.hpp"
#include "platform/screen/cp866.hpp"

namespace gtd {

namespace {

using shell::Job;
using shell::Program;

// The declaration editor's jobs: its start modes 0-13 that do something.
constexpr auto kNewDeclaration = "Новая декларация"_cp;
constexpr auto kOpenDeclaration = "Открыть старую декларацию"_cp;
constexpr auto kCopyDeclaration = "Создание копии старой декларации"_cp;
constexpr auto kChangeType = "Изменение типа декларации"_cp;
constexpr auto kCheckDeclaration = "Проверка декларации"_cp;
constexpr auto kPrintDeclarations = "Распечатка деклараций"_cp;
constexpr auto kElectronicCopy = "Создание электронной копии"_cp;
constexpr auto kNewPaymentOrder = "Новое платежное поручение"_cp;
constexpr auto kEditPaymentOrder = "Редактирование платежного поручения"_cp;
constexpr auto kDeletePaymentOrder = "Удаление платежного поручения"_cp;
constexpr auto kPrintPaymentOrder = "Печать платежного поручения"_cp;

// Each label is paired with the start mode it stands for. The order here is independent of the
// numbers: the new declaration comes first with mode 1, opening an old one second with mode 0. A
// number must match the mode the editor expects, so rows may be moved but not renumbered.
constexpr Job kDeclarJobs[] = {
    {bytes_of(kNewDeclaration), 1},     {bytes_of(kOpenDeclaration), 0},
    {bytes_of(kCopyDeclaration), 3},    {bytes_of(kChangeType), 5},
    {bytes_of(kCheckDeclaration), 4},   {bytes_of(kPrintDeclarations), 9},
    {bytes_of(kElectronicCopy), 6},     {bytes_of(kNewPaymentOrder), 10},
    {bytes_of(kEditPaymentOrder), 11},  {bytes_of(kDeletePaymentOrder), 12},
    {bytes_of(kPrintPaymentOrder), 13},
};

// One row per program: its name, its entry function and its jobs. A further program is added here.
constexpr Program kPrograms[] = {
    {"declar", editor::declar_main, kDeclarJobs},
};

}  // namespace

// The table is a constant that lasts for the whole run.
shell::ProgramTable suite_programs() {
    return kPrograms;
}

}  // namespace gtd
