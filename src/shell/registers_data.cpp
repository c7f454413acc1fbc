#include "shell/registers_data.h"

#include "core/db.h"

#include <QVariant>

namespace Registers {

RegisterInfo info(Register r)
{
    switch (r) {
    case Register::State:
        return {"M_TBL_STATE", "mnu_State"};
    case Register::PartyType:
        return {"MST_PARTYTYPE", "mnu_PartyType"};
    case Register::Fuel:
        return {"MST_FUEL", "mnu_FuelMaster"};
    case Register::Colour:
        return {"MST_VEHICLECOLOR", "mnu_VehicleColor"};
    case Register::Brand:
        return {"MST_VEHICLEBRANDTYPE", "mnu_VehicleBrand"};
    case Register::TourType:
        return {"MST_TOURTYPE", "mnu_TourType"};
    case Register::InvoiceBank:
        return {"M_TBL_INV_BANK", "mnu_BankDetailsInvoice"};
    }
    return {"", ""};
}

QList<Register> emptyOf(const QSqlDatabase &db, const QList<Register> &registers)
{
    QList<Register> empty;
    for (Register r : registers) {
        // The table name is one of the constants above, never typed by anyone.
        const QVariant any =
            Db::scalar(db, QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1) THEN 1 ELSE 0 END")
                               .arg(info(r).table));
        if (any.toInt() == 0)
            empty << r;
    }
    return empty;
}

} // namespace Registers
