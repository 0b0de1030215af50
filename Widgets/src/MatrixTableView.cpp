/*
 * Shows a matrix in a table whose column labels can be turned upright, with a context menu for
 * sizes, precision and label direction. The view works with CLMatrixItemModel and the two matrix
 * delegates by casting, so with other classes the matching steps are skipped. The upright labels
 * come from a style set on the horizontal header alone, which both draws and measures them. Column
 * widths are taken from the delegate's size hints over all rows and can grow when a cell changes.
 */
#include "MatrixTableView.h"

#include "MatrixItemModel.h"
#include "MatrixTableItemDelegate.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionHeader>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// CLTransformHeader

CLTransformHeader::CLTransformHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
}

// Measures every section, so the header is as large as its largest label needs. Without a model or
// sections it takes no room.
QSize CLTransformHeader::sizeHint() const
{
    if (!model() || count() == 0)
        return QSize(0, 0);
    int width = 0, height = 0;
    for (int visual = 0; visual < count(); ++visual) {
        const QSize size = sectionSizeFromContents(logicalIndex(visual));
        width = std::max(width, size.width());
        height = std::max(height, size.height());
    }
    return QSize(width, height);
}

// ---------------------------------------------------------------------------------------------
// CLVerticalLabelStyle

CLVerticalLabelStyle::CLVerticalLabelStyle() { setObjectName(QStringLiteral("CommonVertLabel")); }

void CLVerticalLabelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // Only the label is turned; the rest of the header is left to the common style.
    if (element != CE_HeaderLabel) {
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (!header)
        return;
    QRect rect = header->rect;
    if (!header->icon.isNull()) {
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, nullptr, widget);
        const QPixmap pixmap = header->icon.pixmap(QSize(extent, extent), (header->state & State_Enabled)
                                                                              ? QIcon::Normal
                                                                              : QIcon::Disabled);
        const QRect aligned = alignedRect(header->direction, QFlag(header->iconAlignment),
                                          pixmap.size() / pixmap.devicePixelRatio(), rect);
        painter->drawPixmap(aligned, pixmap);
        const int used = pixmap.width() + 2;
        // The text gives up the space of the icon on the side where reading starts, which is the
        // right one in right-to-left layouts.
        if (header->direction == Qt::RightToLeft)
            rect.setRight(rect.right() - used);
        else
            rect.setLeft(rect.left() + used);
    }
    // The painter is shared with whatever is drawn next, so the rotation must be undone by
    // restore().
    painter->save();
    // The text is laid out in a rectangle with width and height swapped, then turned about the
    // section's middle. A section of 20 by 100 at (0, 0) gives a `turned` of 100 by 20, whose
    // centre (49, 9) moves down by 50 - 10 to (49, 49). Turned by -90 degrees about that point it
    // covers the section again, to within a few pixels, and the text reads upwards. Left alignment
    // therefore puts text at the bottom.
    const QRect turned(rect.topLeft(), QSize(rect.height(), rect.width()));
    const QPoint centre = turned.center() + QPoint(0, rect.height() / 2 - rect.width() / 2);
    painter->translate(centre);
    painter->rotate(-90);
    painter->translate(-centre);
    proxy()->drawItemText(painter, turned, int(header->textAlignment), header->palette,
                          header->state & State_Enabled, header->text, QPalette::ButtonText);
    painter->restore();
}

QSize CLVerticalLabelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                             const QWidget* widget) const
{
    if (type != CT_HeaderSection)
        return QCommonStyle::sizeFromContents(type, option, size, widget);
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (!header)
        return size;
    const int margin = proxy()->pixelMetric(PM_HeaderMargin, header, widget);
    const QSize icon = header->icon.isNull() ? QSize(0, 0) : QSize(22, 22);
    const QSize text = header->fontMetrics.size(0, header->text);
    // Text width counts as height here and the reverse. A label of 80 by 15 with a margin of 4 and
    // no icon needs 0 + 8 + 80 + 4 = 92 in height and 15 + 8 = 23 in width; drawControl relies on
    // this swap.
    const int height = icon.width() + 2 * margin + text.width() + margin;
    const int width = std::max(text.height(), icon.height()) + 2 * margin;
    return QSize(width, height);
}

// Ignores the style name. The new style has no owner until setHorizontalHeaderStyle makes the
// header its parent.
CLVerticalLabelStyle* OrvaneNamespace_Widget::properVerticalLabelStyle(const QString&)
{
    return new CLVerticalLabelStyle();
}

// ---------------------------------------------------------------------------------------------
// CLMatrixTableView

CLMatrixTableView::CLMatrixTableView(QWidget* parent) : QTableView(parent) {}

CLMatrixTableView::CLMatrixTableView(bool RealNumBased, QWidget* parent) : QTableView(parent)
{
    // Must come first: createActionsInConstructor reads IsRealNumberBased to decide whether there
    // is a precision action. The two qualified calls run this class's versions, so a subclass has
    // to do its own setup in its own constructor.
    firstPartOfTheConstructor(RealNumBased);
    CLMatrixTableView::createItemModelDelegateInConstructor();
    CLMatrixTableView::createActionsInConstructor();
}

CLMatrixTableView::~CLMatrixTableView() = default;

void CLMatrixTableView::firstPartOfTheConstructor(bool realNumberBased)
{
    IsRealNumberBased = realNumberBased;
    ReadOnly = false;
    MatrixReferenceName.clear();
    auto* horizontal = new CLTransformHeader(Qt::Horizontal, this);
    auto* vertical = new CLTransformHeader(Qt::Vertical, this);
    // A QHeaderView made by hand starts with sections that do not react to clicks, unlike the one
    // QTableView brings along.
    horizontal->setSectionsClickable(true);
    connect(horizontal, &QHeaderView::sectionDoubleClicked, this,
            &CLMatrixTableView::onHorizontalHeaderSectionClicked);
    setHorizontalHeader(horizontal);
    // Has to follow setHorizontalHeader, since the style goes to whichever header is installed at
    // that moment.
    setHorizontalHeaderStyle(OrvaneNamespace_Widget::properVerticalLabelStyle(style()->objectName()));
    setVerticalHeader(vertical);
}

// The header owns the style it was given; the one it replaces goes.
void CLMatrixTableView::setHorizontalHeaderStyle(QStyle* newStyle)
{
    QHeaderView* header = horizontalHeader();
    QStyle* old = header->style();
    // QWidget::setStyle does not take ownership, so without a parent the style would leak.
    if (newStyle)
        newStyle->setParent(header);
    header->setStyle(newStyle);
    // Deleted only after the header has let go of it. The parent test spares the application's
    // style, which style() returns when the header has none of its own.
    if (old && old != newStyle && old->parent() == header)
        delete old;
}

void CLMatrixTableView::createItemModelDelegateInConstructor() {}

void CLMatrixTableView::createActionsInConstructor()
{
    ResizeColumnsAct = new QAction(QIcon(), tr("&Resize Columns"), this);
    PrecisionAct = IsRealNumberBased ? new QAction(QIcon(), tr("Set &Precisions"), this) : nullptr;
    VerticalLabelsInHHeaderAct = new QAction(QIcon(), tr("&Vertical Labels in horizontal header"), this);
    VerticalLabelsInHHeaderAct->setCheckable(true);
    // Checked before toggled is connected, so the slot does not run here; the header already has
    // the upright style.
    VerticalLabelsInHHeaderAct->setChecked(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLMatrixTableView::showCustomContextMenuRequested);
    connect(ResizeColumnsAct, &QAction::triggered, this, &CLMatrixTableView::updateColumnsSizes);
    // Integer matrices have no precision action, hence the null tests here and in
    // addActionsToMenu.
    if (PrecisionAct)
        connect(PrecisionAct, &QAction::triggered, this, &CLMatrixTableView::pleaseChangePrecision);
    connect(VerticalLabelsInHHeaderAct, &QAction::toggled, this, &CLMatrixTableView::verticalLabelsInHHeader);
}

void CLMatrixTableView::addActionsToMenu(QMenu& menu, const QPoint&)
{
    if (ResizeColumnsAct)
        menu.addAction(ResizeColumnsAct);
    if (PrecisionAct)
        menu.addAction(PrecisionAct);
    if (VerticalLabelsInHHeaderAct)
        menu.addAction(VerticalLabelsInHHeaderAct);
}

void CLMatrixTableView::showCustomContextMenuRequested(const QPoint& position)
{
    QMenu menu(this);
    addActionsToMenu(menu, position);
    // Opens at the mouse pointer, because `position` is relative to the widget. The actions belong
    // to the view and outlive this local menu.
    menu.exec(QCursor::pos());
}

void CLMatrixTableView::verticalLabelsInHHeader(bool on)
{
    if (on)
        setHorizontalHeaderStyle(OrvaneNamespace_Widget::properVerticalLabelStyle(style()->objectName()));
    else
        setHorizontalHeaderStyle(QStyleFactory::create(style()->objectName()));
    // Turning the labels changes the width each column needs for its header.
    updateColumnsSizes();
}

// Passes the state to the delegate set at this time; one installed later is not told, so call this
// again after setItemDelegate.
void CLMatrixTableView::setReadOnly(bool on)
{
    ReadOnly = on;
    viewport()->setEnabled(!on);
    if (auto* real = qobject_cast<CLMatrixTableItemDelegate*>(itemDelegate()))
        real->setReadOnly(on);
    else if (auto* integer = qobject_cast<CLIntMatrixTableItemDelegate*>(itemDelegate()))
        integer->setReadOnly(on);
}

// Reaches the real-number delegate only, as the integer one has no options to read. Cells keep
// their text and colours until they are written again.
void CLMatrixTableView::refreshEditorOptions()
{
    if (auto* delegate = qobject_cast<CLMatrixTableItemDelegate*>(itemDelegate()))
        delegate->refreshEditorOptions();
    if (auto* matrixModel = qobject_cast<CLMatrixItemModel*>(model()))
        matrixModel->refreshEditorOptions();
}

void CLMatrixTableView::onHorizontalHeaderSectionClicked(int) {}

void CLMatrixTableView::clearTable()
{
    if (auto* matrixModel = qobject_cast<CLMatrixItemModel*>(model()))
        matrixModel->clearContent();
}

int CLMatrixTableView::sizeHintForColumn(int column) const
{
    QAbstractItemModel* m = model();
    QAbstractItemDelegate* delegate = itemDelegate();
    // -1 tells the view that the cells ask for no width, which leaves the header to decide.
    if (!m || !delegate || m->rowCount(rootIndex()) == 0)
        return -1;
    const QStyleOptionViewItem options = viewOptions();
    int width = 0;
    // Goes through all rows, not just the visible ones, so a long number further down is not cut
    // off. The cost grows with the row count for each column.
    for (int row = 0; row < m->rowCount(rootIndex()); ++row)
        width = std::max(width, delegate->sizeHint(options, m->index(row, column, rootIndex())).width());
    // The extra pixel is for the grid line, which takes its space from the cell.
    return showGrid() ? width + 1 : width;
}

void CLMatrixTableView::updateColumnsSizes()
{
    if (model())
        resizeColumnsToContents();
}

void CLMatrixTableView::updateColumnRowSizes()
{
    if (!model())
        return;
    // Columns go first because the height of a row can depend on how wide its cells are.
    resizeColumnsToContents();
    resizeRowsToContents();
}

void CLMatrixTableView::onModelDataChanged(long row, long column)
{
    if (row < 0 || column < 0)
        return;
    if (model() && itemDelegate()) {
        const QSize hint = itemDelegate()->sizeHint(viewOptions(), model()->index(int(row), int(column), rootIndex()));
        // Only widens: in a column of 60, a hint of 75 leads to a new measurement of the whole
        // column, while a hint of 40 changes nothing. This spares a pass over all rows on most
        // edits and keeps the table from jumping.
        if (columnWidth(int(column)) < hint.width())
            resizeColumnToContents(int(column));
    }
    Q_EMIT matrixValueChanged();
}
