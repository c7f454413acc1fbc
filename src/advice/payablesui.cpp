#include "advice/payablesui.h"

#include "core/clock.h"
#include "core/fields.h"

#include <QGroupBox>
#include <QPushButton>

namespace PayablesUi {

ListCell byOn(int column, const QString &byField, const QString &onField, bool withTime)
{
    return ListCell::made(column, {byField, onField}, [withTime](const QVariantList &v) {
        QString on;
        if (withTime) {
            on = FieldValues::dateCaption(v.value(1));
        } else if (const QDateTime at = FieldValues::readDateTime(v.value(1)); at.isValid()) {
            on = Clock::formatDate(at.date());
        }
        return QVariant(v.value(0).toString().trimmed() + QStringLiteral(" - ") + on);
    });
}

void holdIfFilling(ListWindow *window, QWidget *progress)
{
    if (!window->isFilling())
        return;
    window->Frame1->setEnabled(false);
    if (progress)
        progress->show();
}

void holdInputsWhileFilling(ListWindow *window, QWidget *progress)
{
    // Connected after the list's own handler: the press has started its fill by now.
    QObject::connect(window->Cmd_Show, &QPushButton::clicked, window,
                     [window, progress] { holdIfFilling(window, progress); });
    QObject::connect(window, &ListWindow::finished, window, [window, progress] {
        window->Frame1->setEnabled(true);
        if (progress)
            progress->hide();
    });
}

} // namespace PayablesUi
