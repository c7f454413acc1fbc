#include "shell/gridview.h"

#include "shell/griddelegate.h"

#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QHeaderView>
#include <QKeyEvent>

GridView::GridView(QWidget *parent, const QString &objectName)
    : QTableView(parent), m_model(new GridModel(this))
{
    setObjectName(objectName);
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    // A grid whose rows were replaced is laid out at once rather than on the next turn of the event loop: the
    // first screen's paint finds it laid out, and no later layout paints the grid again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { executeDelayedItemsLayout(); });
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit picked(i.row()); });
    // A long list's rows arrive below the screen a slice at a time: the cells on screen, which did not
    // change, are not laid out and painted again for each slice, and the scroll bar takes the new rows in a
    // few times a second (painting it, and the frame behind it, for every slice cost as much as reading the
    // rows), and once more when the last row is in.
    m_scrollRange.setSingleShot(true);
    m_scrollRange.setInterval(100);
    connect(&m_scrollRange, &QTimer::timeout, this, [this] { updateGeometries(); });
    disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this,
               SLOT(rowCountChanged(int, int)));
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this](int oldCount, int newCount) {
        const int lastShown = rowAt(viewport()->height() - 1);
        if (newCount > oldCount && oldCount > 0 && lastShown >= 0 && lastShown < oldCount - 1 &&
            isVisible()) {
            if (!m_scrollRange.isActive())
                m_scrollRange.start();
        } else {
            m_scrollRange.stop();
            rowCountChanged(oldCount, newCount);
        }
    });
    connect(m_model, &GridModel::filled, this, [this] {
        if (m_scrollRange.isActive()) {
            m_scrollRange.stop();
            updateGeometries();
        }
    });
    // Rows read after the first screenful: a failure then is said, never shown as a short list.
    connect(m_model, &GridModel::fillFailed, this, [](const QString &error) { Msg::info(error); });
}

void GridView::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyWidths();
}

void GridView::applyWidths()
{
    const QList<GridColumn> &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, twips(columns.at(i).widthTwips));
}

void GridView::styleAsList()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(twips(255));
}

int GridView::currentDataRow() const
{
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    return row >= 0 && row < m_model->dataRowCount() ? row : -1;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        emit picked(currentIndex().isValid() ? currentIndex().row() : -1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
