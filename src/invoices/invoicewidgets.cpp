#include "invoices/invoicewidgets.h"

#include "core/dberror.h"
#include "core/refusal.h"
#include "sheetbills/invoice_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace InvoiceWidgets {

QLabel *valueLabel(const QString &objectName, QWidget *parent, int widthTwips)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(objectName, parent);
    l->setMinimumWidth(twips(widthTwips));
    return l;
}

QGridLayout *dialogFrame(QDialog *dialog, const QString &objectName, const QString &caption)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    auto *root = new QVBoxLayout(dialog);
    auto *frame = new QGroupBox(dialog);
    frame->setObjectName("Frame1");
    root->addWidget(frame);
    auto *g = new QGridLayout(frame);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    return g;
}

QGridLayout *headerFrame(QWidget *parent)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName("Frame1");
    auto *g = new QGridLayout(frame);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    return g;
}

bool act(QWidget *window, const std::function<void()> &action, qint64 invoiceDocNo)
{
    return RegisterWindow::saving(
        window,
        [&] {
            RegisterWindow::BusyCursor busy;
            action();
        },
        [invoiceDocNo] {
            RegisterWindow::SaveNaming naming;
            if (invoiceDocNo > 0) {
                naming.code = Invoice::DocCode;
                naming.number = invoiceDocNo;
            }
            return naming;
        });
}

bool read(const std::function<void()> &reading)
{
    try {
        RegisterWindow::BusyCursor busy;
        reading();
        return true;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
}

QLabel *ValueLabels::add(const QString &objectName, QWidget *parent, int widthTwips)
{
    QLabel *l = valueLabel(objectName, parent, widthTwips);
    m_labels.insert(objectName, l);
    return l;
}

QString ValueLabels::text(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

void ValueLabels::set(const QString &objectName, const QString &value) const
{
    if (QLabel *l = m_labels.value(objectName))
        l->setText(' ' + value.trimmed());
}

void ValueLabels::clear(const QString &objectName) const
{
    if (QLabel *l = m_labels.value(objectName))
        l->clear();
}

} // namespace InvoiceWidgets
