#include "registration/frm_LstVehicles.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "registration/lists_data.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

OwnerScope::OwnerScope(QWidget *window, QGridLayout *area, qint16 pickerCode)
    : QObject(window), m_window(window), m_code(pickerCode)
{
    Option1 = new QRadioButton("FOR &ALL VEHICLE OWNERS", window);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("FOR &VEHICLE OWNER", window);
    Option2->setObjectName("Option2");
    auto *group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Option1->setChecked(true);
    txt_VOID = new QLineEdit(window);
    txt_VOID->setObjectName("txt_VOID");
    txt_VOID->setFixedWidth(twips(1500));
    applyInputRule(txt_VOID, InputRule::Digits);
    Select_Text(txt_VOID);
    txt_VOID->installEventFilter(this);
    Cmd_Src = new QPushButton(":::", window);
    Cmd_Src->setObjectName("Cmd_Src");
    Cmd_Src->setFixedWidth(twips(495));
    lbl_VOName = RegisterWindow::makeReadOnlyLabel("lbl_VOName", window);
    lbl_VOName->setMinimumWidth(twips(4500));
    area->addWidget(Option1, 0, 0, 1, 3);
    area->addWidget(Option2, 1, 0, 1, 3);
    area->addWidget(txt_VOID, 2, 0);
    area->addWidget(Cmd_Src, 2, 1);
    area->addWidget(lbl_VOName, 3, 0, 1, 3);
    area->setRowStretch(4, 1);

    connect(Cmd_Src, &QPushButton::clicked, this, [this] { pickOwner(); });
    Picker::registerCaller("frm_Search_VehicleOwner", m_code, window, [this](const QString &id) {
        txt_VOID->setText(id);
        Show_VOName();
    });
}

bool OwnerScope::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_VOID && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_F1) {
            pickOwner();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Show_VOName();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void OwnerScope::pickOwner()
{
    Option2->setChecked(true);
    Login().SrcVO_Caller = m_code;
    ListWindows::openPicker("frm_Search_VehicleOwner", m_window);
}

void OwnerScope::Show_VOName()
{
    lbl_VOName->clear();
    RegisterWindow::BusyCursor busy;
    try {
        if (const std::optional<QString> name = RegLists::ownerName(Db::main(), txt_VOID->text()))
            lbl_VOName->setText(" " + *name);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

std::optional<QString> OwnerScope::owner() const
{
    if (Option2->isChecked())
        return txt_VOID->text();
    return std::nullopt;
}

void OwnerScope::read(ListInputs &in) const
{
    if (const std::optional<QString> id = owner())
        in.values.insert(QStringLiteral("VO_ID"), *id);
}

ListFilter OwnerScope::filter(qint16 pickerCode, std::shared_ptr<OwnerScope *> kept)
{
    return ListFilters::scope<OwnerScope>(
        [pickerCode](QWidget *window, QGridLayout *area) {
            auto *scope = new OwnerScope(window, area, pickerCode);
            scope->setObjectName(QStringLiteral("OwnerScope"));
            return scope;
        },
        std::move(kept));
}

static std::optional<QString> ownerOf(const ListInputs &in)
{
    if (!in.values.contains(QStringLiteral("VO_ID")))
        return std::nullopt;
    return in.value(QStringLiteral("VO_ID")).toString();
}

frm_LstVehicles::frm_LstVehicles(QWidget *parent)
    : ListWindowWith(&declaration, parent), scope(parts()), Option1(scope->Option1), Option2(scope->Option2),
      txt_VOID(scope->txt_VOID), Cmd_Src(scope->Cmd_Src), lbl_VOName(scope->lbl_VOName)
{
}

ListDeclaration frm_LstVehicles::declaration(const std::shared_ptr<OwnerScope *> &kept)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstVehicles";
    d.caption = "LIST OF VEHICLES REGISTERED BETWEEN DATES";
    // clang-format off
    d.columns = {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "REGD DT",            .widthTwips = 1200, .format = F::Date, .field = "CREATED_ON"},
        {.caption = "VO ID",              .widthTwips = 1200, .format = F::Text, .field = "VO_ID"},
        {.caption = "OWNER NAME",         .widthTwips = 3000, .format = F::Text, .field = "VO_NAME"},
        {.caption = "VEHICLE ID",         .widthTwips = 1400, .format = F::Text, .field = "VEH_ID"},
        {.caption = "VECHILE BRAND",      .widthTwips = 2500, .format = F::Text, .field = "VEH_BRAND"},
        {.caption = "REGISTRATION NO",    .widthTwips = 1800, .format = F::Text, .field = "VEH_REGDNO"},
        {.caption = "FUEL TYPE",          .widthTwips = 1200, .format = F::Text, .field = "FUL_TYPE"},
        {.caption = "COLOR",              .widthTwips = 1200, .format = F::Text, .field = "COLOR_NAME"},
        {.caption = "INSURANCE NO",       .widthTwips = 1500, .format = F::Text, .field = "VEH_INSURANCENO"},
        {.caption = "FITNESS CERT",       .widthTwips = 1500, .format = F::Text, .field = "VEH_FITNESSCERTNO"},
        {.caption = "POLLUTION CERT",     .widthTwips = 1500, .format = F::Text, .field = "VEH_POLLUTIONCERTNO"},
        {.caption = "CREATED DT - BY",    .widthTwips = 3500},
        {.caption = "LST UPDATE DT - BY", .widthTwips = 3500},
    };
    // clang-format on
    d.cells = {ListCell::stamp(12, "CREATED_ON", "CREATED_BY", " BY "),
               ListCell::stamp(13, "UPDATE_ON", "UPDATE_BY", " BY ")};
    d.filters = {OwnerScope::filter(OwnerPickerCode, kept)};
    // An owner id that is no whole number names no owner: nothing is listed.
    d.query = [](const ListInputs &in) { return RegLists::vehicleList({in.from, in.to}, ownerOf(in)); };
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",              .widthTwips = 120},
                                      {.caption = "VEHICLE BRAND", .widthTwips = 3000, .format = F::Text,    .field = "VEH_BRAND"},
                                      {.caption = "TOTAL NOS",     .widthTwips = 1800, .format = F::Integer, .field = "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return RegLists::vehicleSummary({in.from, in.to}, ownerOf(in));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    // clang-format on
    d.countLine = [](const ListInputs &in, const QString &figure) {
        return " TOTAL NOS OF VEHICLE REGISTERED BETWEEN " + Clock::formatDate(in.from) + " - " +
               Clock::formatDate(in.to) + " : " + figure;
    };
    return d;
}

void frm_LstVehicles::Show_VOName()
{
    scope->Show_VOName();
}
