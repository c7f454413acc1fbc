#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class GridView;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "LEDGER DETAILS OF VEHICLE OWNER": one owner's live journal rows from a chosen date up to the day
/// the window opened, newest first, each with the balance before and after it, and the owner's totals over
/// all dates above them. It only reads.
class frm_LDOV04 : public QWidget
{
    Q_OBJECT
public:
    explicit frm_LDOV04(QWidget *parent = nullptr);

    /// The owner picker's code for this window.
    static constexpr qint16 PickerCode = 8;

    QGroupBox *Frame1;
    QLabel *Label1;
    QLineEdit *txt_VOCode;
    QPushButton *Cmd_SrcVO;
    QLabel *Label2;
    QLabel *lbl_VOName;
    QLabel *Label3;
    QDateEdit *txt_FrmDate;
    QLabel *Label4;
    QLabel *lbl_ToDate;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    GridView *Grid2;
    QGroupBox *Frame2;
    GridView *Grid1;

    /// Looks up the owner whose id the code box holds and, when found, lists the ledger.
    void Show_VOName();
    /// Lists the totals and the ledger rows of the owner in the code box between the two dates.
    void Load_Grid1();
    void Load_EmptyGrid1();
    void Exp_Xls();

    /// The last day listed: the day the window opened.
    QDate toDate() const { return m_toDate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openPicker();
    /// The id in the code box when it names a owner (its name shown); otherwise says so and gives none.
    std::optional<qint64> ownerInBox();

    QDate m_toDate;
};
