#pragma once

#include "shell/gridmodel.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// What the owner's driver picker is opened with: the caller code the chosen driver goes back under, and the
/// owner whose drivers it lists (none: the opener shows no owner, nothing is listed).
struct DriverListContext
{
    qint16 callerCode = 0;
    std::optional<qint64> ownerId;
    QString ownerName;
};

/// "SHOW DRIVER LIST FOR VEHICLE OWNER": lists the drivers of the owner the opening duty-sheet window shows
/// and hands the chosen driver's id back to that window under the caller code.
class frm_ShowDriverListVO : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_ShowDriverListVO";

    frm_ShowDriverListVO(const DriverListContext &context, QWidget *parent = nullptr);
    /// Opened by name (the window registry): the context comes from the opener registered under the caller
    /// code in SrcDrvList_Caller; without one the picker lists nothing.
    explicit frm_ShowDriverListVO(QWidget *parent = nullptr);

    /// What an opener that opens the picker by name registers under its caller code: it gives the context
    /// at the moment the picker opens. Forgotten when the opener is destroyed.
    static void registerOpener(qint16 callerCode, QObject *opener,
                               std::function<DriverListContext()> context);
    /// The context the opener registered under the code gives now; none without such an opener.
    static std::optional<DriverListContext> openerContext(qint16 callerCode);

    const DriverListContext &context() const { return m_context; }

    static const QList<GridColumn> &columns();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void handOver();

    QGroupBox *Frame1;
    QLabel *Label1;
    QLabel *lbl_VOID;
    QLabel *Label3;
    QLabel *lbl_OwnerName;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *txt_DrvName;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    GridView *Grid1;

private:
    DriverListContext m_context;
};
