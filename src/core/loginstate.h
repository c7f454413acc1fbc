#pragma once

#include <QString>

/// The program-wide login state: who is logged in, the installation's location, and one caller code per picker.
struct LoginState
{
    qint64 Login_UserID = 0;
    QString Login_FullName;
    QString Loc_Name;
    QString Loc_Prefix;
    QString Loc_FinYear;

    qint16 SrcVO_Caller = 0;
    qint16 SrcCust_Caller = 0;
    qint16 SrcVeh_Caller = 0;
    qint16 SrcDrvList_Caller = 0;
    qint16 SrcDrv_Caller = 0;
    qint16 SrcDriver_Caller = 0;
    qint16 SrcDutySheet_Caller = 0;
    qint16 SrcVHS003_Caller = 0;
    qint16 SrcANCP04_Caller = 0;
    qint16 SrcWIFANCP04_Caller = 0;
    qint16 SrcANCP05_Caller = 0;
    qint16 SrcDSWFANCP05_Caller = 0;
    qint16 SrcANCP06_Caller = 0;
    qint16 SrcDSWFANCP06_Caller = 0;
    qint16 SrcFRDB05_Caller = 0;
    qint16 SrcCBPT01_Caller = 0;
    qint16 SrcBookingDetails_Caller = 0;
    qint16 SrcColour_Caller = 0;
};

/// The one login state of the run.
LoginState &Login();
