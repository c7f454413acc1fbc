#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVariantMap>

/// What the advice-note list tests share: setting a window's period and status, finding its boxes, and
/// reading back an advice note's stored figures and cancellation.
namespace AdviceListTest {

template <typename W> void setPeriod(W &w, const QDate &from, const QDate &to)
{
    w.txt_FrmDate->setDate(from);
    w.txt_ToDate->setDate(to);
}

inline void chooseStatus(QWidget &w, const QString &status)
{
    auto *box = w.findChild<QComboBox *>("Cmb_Status");
    box->setCurrentIndex(box->findText(status));
}

inline QRadioButton *option(QWidget &w, const char *name)
{
    return w.findChild<QRadioButton *>(name);
}

inline QLineEdit *box(QWidget &w, const char *name)
{
    return w.findChild<QLineEdit *>(name);
}

inline QString label(QWidget &w, const char *name)
{
    return w.findChild<QLabel *>(name)->text();
}

/// The advice note's snapshot (paid, owner; "NULL" while none was written), status, canceller and reason.
inline QVariantMap stored(const QSqlDatabase &db, const QString &docCode, qint64 no)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT TOTL_AMTPAID, OWNER_BALANCE, DOC_STATUS, CNCL_BY, REASON_CNCL FROM "
                           "M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {docCode, no});
    auto amount = [&](int i) {
        return q.value(i).isNull() ? QString("NULL") : Money::fromVariant(q.value(i)).toString();
    };
    QVariantMap m;
    if (q.next()) {
        m["paid"] = amount(0);
        m["owner"] = amount(1);
        m["status"] = q.value(2).toString().trimmed();
        m["by"] = q.value(3).toString().trimmed();
        m["reason"] = q.value(4).toString().trimmed();
    }
    return m;
}

} // namespace AdviceListTest
