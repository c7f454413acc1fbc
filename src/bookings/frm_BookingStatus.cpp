#include "bookings/frm_BookingStatus.h"

#include "bookings/bookings_data.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "masters/Colour_Picker.h"
#include "masters/masterlist.h"
#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int CodeColumn = 1;
constexpr int BackColumn = 3;
constexpr int ForeColumn = 4;

// A blank colour box becomes "0" once left.
class ZeroWhenBlank : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            if (auto *box = qobject_cast<QLineEdit *>(o); box && box->text().trimmed().isEmpty())
                box->setText("0");
        return false;
    }
};

QLineEdit *channelBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setFixedWidth(twips(600));
    box->setAlignment(Qt::AlignRight);
    applyInputRule(box, InputRule::Digits);
    Select_Text(box);
    box->installEventFilter(new ZeroWhenBlank(box));
    return box;
}

QColor colourOf(const BookingStatuses::Colour &c)
{
    return QColor(c.red, c.green, c.blue);
}

// "r,g,b" as the list shows a colour; nullopt for anything else.
std::optional<QColor> colourOfText(const QString &text)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 3)
        return std::nullopt;
    BookingStatuses::Colour c;
    int *channels[] = {&c.red, &c.green, &c.blue};
    for (int i = 0; i < 3; ++i) {
        const auto v = BookingStatuses::channel(parts.at(i));
        if (!v)
            return std::nullopt;
        *channels[i] = *v;
    }
    return colourOf(c);
}

} // namespace

frm_BookingStatus::frm_BookingStatus(QWidget *parent)
    : MasterDialog(parent, "frm_BookingStatus", "BOOKING STATUS")
{
    auto *layout = m_layout;
    auto *form = m_form;
    lbl_StatusCode = RegisterWindow::makeReadOnlyLabel("lbl_StatusCode", Frame1);
    lbl_StatusCode->setFixedWidth(twips(1200));
    txt_Status = new QLineEdit(Frame1);
    txt_Status->setObjectName("txt_Status");
    txt_Status->setMaxLength(50);
    applyInputRule(txt_Status, InputRule::UpperCase);
    Select_Text(txt_Status);
    txt_R = channelBox("txt_R", Frame1);
    txt_G = channelBox("txt_G", Frame1);
    txt_B = channelBox("txt_B", Frame1);
    txt_FR = channelBox("txt_FR", Frame1);
    txt_FG = channelBox("txt_FG", Frame1);
    txt_FB = channelBox("txt_FB", Frame1);
    Cmb_PickColor = new QPushButton("::::", Frame1);
    Cmb_PickColor->setObjectName("Cmb_PickColor");
    Cmb_PickColor2 = new QPushButton("::::", Frame1);
    Cmb_PickColor2->setObjectName("Cmb_PickColor2");
    for (QPushButton *b : {Cmb_PickColor, Cmb_PickColor2}) {
        b->setFixedWidth(twips(600));
        b->setAutoDefault(false);
    }
    connect(Cmb_PickColor, &QPushButton::clicked, this, [this] { pickColour(1); });
    connect(Cmb_PickColor2, &QPushButton::clicked, this, [this] { pickColour(2); });
    lbl_Sample = new QLabel(" SAMPLE TEXT ", Frame1);
    lbl_Sample->setObjectName("lbl_Sample");
    lbl_Sample->setAutoFillBackground(true);
    lbl_Sample->setFrameShape(QFrame::Box);
    lbl_CreatedOnBy = RegisterWindow::makeReadOnlyLabel("lbl_CreatedOnBy", Frame1);
    lbl_UpdateOnBy = RegisterWindow::makeReadOnlyLabel("lbl_UpdateOnBy", Frame1);

    auto row = [this](QList<QWidget *> widgets) {
        auto *w = new QWidget(Frame1);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : widgets)
            h->addWidget(x);
        h->addStretch();
        return w;
    };
    auto addRow = [form, this](int r, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, r, 0);
        form->addWidget(field, r, 1);
    };
    addRow(0, "STATUS CODE", lbl_StatusCode);
    addRow(1, "BOOKING &STATUS", txt_Status);
    addRow(2, "BACK COLOUR ( R G B )", row({txt_R, txt_G, txt_B, Cmb_PickColor}));
    addRow(3, "FORE COLOUR ( R G B )", row({txt_FR, txt_FG, txt_FB, Cmb_PickColor2}));
    addRow(4, "SAMPLE", lbl_Sample);
    addRow(5, "CREATED ON - BY", lbl_CreatedOnBy);
    addRow(6, "UPDATE ON - BY", lbl_UpdateOnBy);
    layout->addWidget(Frame1);
    for (QLineEdit *box : {txt_R, txt_G, txt_B, txt_FR, txt_FG, txt_FB})
        connect(box, &QLineEdit::textChanged, this, [this] { showSample(); });

    Frame2 = MasterList::make(this, Grid1, CodeColumn, [this](qint64 code) { Grid1_DblClick(code); });
    Grid1->setFixedSize(twips(7200), twips(4000));
    layout->addWidget(Frame2);

    installWindowKeys(this, m_buttons);

    Load_Init(true);
    Load_Grid1();
}

void frm_BookingStatus::Load_Init(bool newStatus)
{
    if (newStatus)
        lbl_StatusCode->setText(RegisterWindow::idText(0));
    txt_Status->clear();
    for (QLineEdit *box : {txt_R, txt_G, txt_B, txt_FR, txt_FG, txt_FB})
        box->setText("0");
    lbl_CreatedOnBy->clear();
    lbl_UpdateOnBy->clear();
    if (isVisible())
        txt_Status->setFocus();
}

void frm_BookingStatus::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "",               .widthTwips = 120},
                       {.caption = "CODE",           .widthTwips = 800,  .format = F::Integer, .field = "STATUS_CODE"},
                       {.caption = "BOOKING STATUS", .widthTwips = 3200, .format = F::Text,    .field = "STATUS_NAME"},
                       {.caption = "BACK COLOUR",    .widthTwips = 1400, .format = F::Text,    .field = "RGB_COLOR"},
                       {.caption = "FORE COLOUR",    .widthTwips = 1400, .format = F::Text,    .field = "RGB_COLOR_F"}});
    // clang-format on
}

void frm_BookingStatus::Load_Grid1()
{
    Load_EmptyGrid1();
    const int rows = MasterList::load(Grid1, BookingStatuses::listStatement());
    GridModel *m = Grid1->rows();
    for (int r = 0; r < rows; ++r) {
        GridLook look;
        look.back = colourOfText(m->text(r, BackColumn));
        look.fore = colourOfText(m->text(r, ForeColumn));
        m->setRowLook(r, look);
    }
}

void frm_BookingStatus::Show_Record()
{
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_StatusCode;
    steps.show = [this](qint64 id) {
        const auto r = BookingStatuses::read(Db::main(), id);
        if (!r)
            return false;
        Load_Init(false);
        txt_Status->setText(r->name);
        txt_R->setText(QString::number(r->back.red));
        txt_G->setText(QString::number(r->back.green));
        txt_B->setText(QString::number(r->back.blue));
        txt_FR->setText(QString::number(r->fore.red));
        txt_FG->setText(QString::number(r->fore.green));
        txt_FB->setText(QString::number(r->fore.blue));
        lbl_CreatedOnBy->setText(" " + stampText(r->createdOn) + " - " + r->createdBy);
        lbl_UpdateOnBy->setText(" " + stampText(r->updateOn) + " - " + r->updateBy);
        return true;
    };
    steps.notFoundText = [](qint64 id) {
        return QStringLiteral("BOOKING STATUS CODE : %1 NOT FOUND .....").arg(id);
    };
    steps.newRecord = [this] { Load_Init(true); };
    RegisterWindow::load(steps);
}

bool frm_BookingStatus::Save_Record()
{
    BookingStatuses::Row row;
    row.name = txt_Status->text().trimmed();
    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &row] {
        if (row.name.isEmpty()) {
            Msg::info("PLEASE ENTER BOOKING STATUS .....");
            txt_Status->setFocus();
            return false;
        }
        const QList<std::pair<QLineEdit *, int *>> boxes = {
            {txt_R, &row.back.red},  {txt_G, &row.back.green},  {txt_B, &row.back.blue},
            {txt_FR, &row.fore.red}, {txt_FG, &row.fore.green}, {txt_FB, &row.fore.blue}};
        for (const auto &[box, value] : boxes) {
            const auto v = BookingStatuses::channel(box->text());
            if (!v) {
                Msg::info("COLOUR VALUE MUST BE BETWEEN 0 AND 255 .....");
                box->setFocus();
                return false;
            }
            *value = *v;
        }
        return true;
    };
    steps.confirmation = "YOU ARE ABOUT TO UPDATE/ADD BOOKING STATUS...\r\n BOOKING STATUS : " + row.name +
                         "\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    steps.counterCode = BookingStatuses::Counter;
    steps.idLabel = lbl_StatusCode;
    steps.write = [&row](qint64 id) {
        row.code = id;
        BookingStatuses::save(Db::main(), row, Login().Login_FullName, Clock::today());
    };
    steps.successText = [] { return QStringLiteral("BOOKING STATUS SUCCESSFULLY UPDATED ...."); };
    steps.afterSave = [this] {
        Load_Grid1();
        Show_Record();
    };
    return RegisterWindow::save(steps);
}

void frm_BookingStatus::Grid1_DblClick(qint64 code)
{
    lbl_StatusCode->setText(RegisterWindow::idText(code));
    Show_Record();
}

void frm_BookingStatus::pickColour(int caller)
{
    Login().SrcColour_Caller = static_cast<qint16>(caller);
    Colour_Picker picker(this);
    picker.exec();
    const auto choice = picker.choice();
    if (!choice || choice->caller != caller)
        return;
    QLineEdit *boxes[2][3] = {{txt_R, txt_G, txt_B}, {txt_FR, txt_FG, txt_FB}};
    boxes[caller - 1][0]->setText(choice->red);
    boxes[caller - 1][1]->setText(choice->green);
    boxes[caller - 1][2]->setText(choice->blue);
}

void frm_BookingStatus::showSample()
{
    const auto channelOr0 = [](const QLineEdit *box) {
        return BookingStatuses::channel(box->text()).value_or(0);
    };
    QPalette p = lbl_Sample->palette();
    p.setColor(QPalette::Window, QColor(channelOr0(txt_R), channelOr0(txt_G), channelOr0(txt_B)));
    p.setColor(QPalette::WindowText, QColor(channelOr0(txt_FR), channelOr0(txt_FG), channelOr0(txt_FB)));
    lbl_Sample->setPalette(p);
}
