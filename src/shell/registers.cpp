#include "shell/registers.h"

#include "core/db.h"
#include "core/dberror.h"
#include "shell/menutable.h"
#include "shell/messages.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace Registers {

QString emptyMessage(const QList<Register> &empty)
{
    if (empty.isEmpty())
        return {};
    QStringList lines = {
        QStringLiteral("THE LISTS OF THIS WINDOW ARE EMPTY UNTIL THESE MASTERS ARE FILLED ....")};
    for (Register r : empty) {
        const MenuTable::Item *item = MenuTable::find(QString::fromLatin1(info(r).menuControl));
        const QString menu = item ? MenuTable::plainCaption(QString::fromLatin1(item->caption))
                                  : QString::fromLatin1(info(r).table);
        lines << QStringLiteral(" MASTER -> ") + menu;
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace Registers

namespace {

// Looks once, at the window's first showing, and then lets go.
class RegisterCheck : public QObject
{
public:
    RegisterCheck(QWidget *window, const QList<Registers::Register> &registers)
        : QObject(window), m_registers(registers)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            deleteLater();
            say();
        }
        return false;
    }

private:
    void say() const
    {
        QString text;
        try {
            text = Registers::emptyMessage(Registers::emptyOf(Db::main(), m_registers));
        } catch (const DbError &e) {
            text = e.text();
        }
        if (!text.isEmpty())
            Msg::info(text);
    }

    QList<Registers::Register> m_registers;
};

} // namespace

void requireRegisters(QWidget *window, const QList<Registers::Register> &registers)
{
    new RegisterCheck(window, registers);
}
