#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

/// The master registers that windows choose from in their lists. A new database holds none of their rows
/// (apart from the few it assumes), so a window whose lists come from an empty register says which.
namespace Registers {

enum class Register
{
    State,
    PartyType,
    Fuel,
    Colour,
    Brand,
    TourType,
    InvoiceBank
};

/// The register's table and the menu control that opens its window.
struct RegisterInfo
{
    const char *table;
    const char *menuControl;
};
RegisterInfo info(Register r);

/// The registers of the list that hold no row, in the list's order. Throws DbError.
QList<Register> emptyOf(const QSqlDatabase &db, const QList<Register> &registers);

} // namespace Registers
