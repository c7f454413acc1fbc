#include "shell/searchpanel.h"

#include "core/clock.h"
#include "shell/gridmodel.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

SearchPanel::SearchPanel(QDialog *dialog, int showRows) : m_dialog(dialog), m_root(new QVBoxLayout(dialog))
{
    Frame1 = new QGroupBox(dialog);
    Frame1->setObjectName("Frame1");
    fields = new QGridLayout(Frame1);
    txt_FrmDate = dateBox("txt_FrmDate");
    txt_ToDate = dateBox("txt_ToDate");
    Label1 = new QLabel("&FROM DATE", Frame1);
    Label1->setObjectName("Label1");
    Label1->setBuddy(txt_FrmDate);
    Label2 = new QLabel("&TO DATE", Frame1);
    Label2->setObjectName("Label2");
    Label2->setBuddy(txt_ToDate);
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    // Enter in the boxes runs their own actions, never a default button.
    Cmd_Show->setAutoDefault(false);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txt_FrmDate, 1, 0);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(txt_ToDate, 3, 0);
    fields->addWidget(Cmd_Show, 5, 0, showRows, 1);
    fields->setColumnStretch(2, 1);
    m_root->addWidget(Frame1);
}

QDateEdit *SearchPanel::dateBox(const char *name) const
{
    auto *d = new QDateEdit(Frame1);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

QRadioButton *SearchPanel::option(const char *name, const char *caption) const
{
    auto *o = new QRadioButton(caption, Frame1);
    o->setObjectName(name);
    return o;
}

QLineEdit *SearchPanel::box(const char *name, QObject *watcher) const
{
    auto *b = new QLineEdit(Frame1);
    b->setObjectName(name);
    Select_Text(b);
    b->installEventFilter(watcher);
    return b;
}

void SearchPanel::addList(const FillLooks &looks)
{
    auto *Frame2 = new QGroupBox("&Detailed List", m_dialog);
    Frame2->setObjectName("Frame2");
    auto *column = new QVBoxLayout(Frame2);
    Grid1 = new GridView(Frame2);
    ListWindows::styleGrid(Grid1);
    Grid1->rows()->setFillLooks(looks);
    column->addWidget(Grid1);
    m_root->addWidget(Frame2, 1);
    m_dialog->resize(1000, 620);

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), m_dialog);
    QObject::connect(esc, &QShortcut::activated, m_dialog,
                     [d = m_dialog] { RegisterWindow::closeWindow(d); });
    Center_Form(m_dialog, ListWindows::mainWindow());
    txt_FrmDate->setDate(Clock::today());
    txt_ToDate->setDate(Clock::today());
}

int SearchPanel::fill(GridView *list, const SqlStatement &statement, const QList<ListCell> &cells)
{
    // The first screenful shows at once and the rest comes from the event loop, as in the list windows; the
    // cursor goes to the last row once that row is in (a fill let go for another has no end to wait for).
    const auto toLastRow = [list] {
        if (list->dataRowCount() > 0)
            list->setCurrentIndex(list->rows()->index(list->dataRowCount() - 1, 1));
    };
    GridModel *model = list->rows();
    RegisterWindow::BusyCursor busy;
    const int rows = ListWindows::fillIncrementally(list, statement, cells);
    if (rows > 0)
        model->setPlaceholder({});
    if (model->isFilling())
        QObject::connect(model, &GridModel::filled, list, toLastRow, Qt::SingleShotConnection);
    else
        toLastRow();
    return rows;
}

QString SearchPanel::pickedNo(const GridView *list, int row)
{
    if (row < 0 || row >= list->dataRowCount())
        return {};
    return list->text(row, 3).trimmed();
}
