#pragma once

#include "core/db.h"

#include <QSqlDatabase>

namespace Bench {

/// The masters an invoice needs: home state Kerala (32) and Karnataka (29), GST 2.5 + 2.5 or 5 on every
/// duty-sheet class, tour types 1 LOCAL (L8) and 2 OUTSTATION (OS), brand 1, diesel at 95.00 and invoice
/// bank 1. Inside the caller's transaction.
inline void seedInvoiceMasters(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES "
                 "(1, 32, 'KERALA', 'Y'), (2, 29, 'KARNATAKA', 'N')");
    Db::exec(db, "UPDATE M_TBL_GST SET CGST = 2.5, SGST = 2.5, IGST = 5, HSN_CODE = '996601', UOM = 'NOS' "
                 "WHERE SLNO BETWEEN 1 AND 9");
    Db::exec(db, "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (1, 'LOCAL', 'L8'), "
                 "(2, 'OUTSTATION', 'OS')");
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (1, 'INNOVA CRYSTA')");
    Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'DIESEL', 95.00)");
    Db::exec(db, "INSERT INTO M_TBL_INV_BANK (INV_BANKCODE, INV_BANKACCNAME, INV_BANKACCNO, INV_BANKNAME, "
                 "INV_BANKBRANCH, INV_BANKIFSC) VALUES (1, 'DELVOR ORBILEX TRAVELS', '0123456789', "
                 "'FEDERAL BANK', 'KOCHI', 'FDRL0000123')");
}

} // namespace Bench
