/*
 * Shows a named matrix in a table whose column labels can be turned upright to save width. The
 * view ties together the header, the label style, the item delegate and a context menu with its
 * own actions. Edits come in through a slot taking row and column, while the view's signals tell
 * its owner about changed values and editor messages. Derived tables adapt it through the virtual
 * methods and the protected fields.
 */
#ifndef ORVANE_MATRIXTABLEVIEW_H
#define ORVANE_MATRIXTABLEVIEW_H

#include <QCommonStyle>
#include <QHeaderView>
#include <QTableView>

#include <string>

class QAction;
class QMenu;

// A header as large as its largest section, so rotated column names fit.
class CLTransformHeader : public QHeaderView {
public:
    CLTransformHeader(Qt::Orientation orientation, QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// Paints header labels rotated by -90 degrees (reading upwards).
class CLVerticalLabelStyle : public QCommonStyle {
    Q_OBJECT
public:
    CLVerticalLabelStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // Has to agree with drawControl: a label 80 wide and 16 high needs a section 16 wide and 80
    // high once turned.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

namespace OrvaneNamespace_Widget {
// A new vertical label style; the caller's current style name is not needed.
CLVerticalLabelStyle* properVerticalLabelStyle(const QString& currentStyleName);
} // namespace OrvaneNamespace_Widget

// Base of the tables that show a named matrix through a CLMatrixItemModel.
class CLMatrixTableView : public QTableView {
    Q_OBJECT
public:
    explicit CLMatrixTableView(QWidget* parent = nullptr);
    CLMatrixTableView(bool RealNumBased, QWidget* parent);
    ~CLMatrixTableView() override;

    // readOnly() reports the view's own flag, but the delegate refuses editors by a separate one,
    // so both have to change together.
    virtual void setReadOnly(bool on);
    // While a base constructor runs, a virtual call reaches the base version, not an override, so
    // a derived class has to run its own versions of these steps from its own constructor.
    virtual void firstPartOfTheConstructor(bool realNumberBased);
    virtual void createItemModelDelegateInConstructor();
    virtual void createActionsInConstructor();
    virtual void addActionsToMenu(QMenu& menu, const QPoint& position);

    int sizeHintForColumn(int column) const override;

    bool readOnly() const { return ReadOnly; }
    std::string matrixName() const { return MatrixReferenceName; }
    void setMatrixName(const std::string& name) { MatrixReferenceName = name; }
    void clearTable();

public Q_SLOTS:
    // The parameters match modelDataWasChanged of both delegates, so either one can be connected
    // here.
    void onModelDataChanged(long row, long column);
    void showCustomContextMenuRequested(const QPoint& position);
    void updateColumnsSizes();
    void updateColumnRowSizes();
    void verticalLabelsInHHeader(bool on);
    virtual void onHorizontalHeaderSectionClicked(int section);
    virtual void refreshEditorOptions();

Q_SIGNALS:
    void matrixValueChanged();
    void pleaseChangePrecision();
    void simulationParameterClicked(std::string name, bool on = false);
    void invalidMemo(const QString& message);
    void spinboxFormatUpdated(QWidget* editor);

protected:
    // The actions are null until created, so code that can run earlier must not dereference them.
    QAction* PrecisionAct = nullptr;
    QAction* ResizeColumnsAct = nullptr;
    QAction* VerticalLabelsInHHeaderAct = nullptr;
    bool IsRealNumberBased = true;
    bool ReadOnly = false;
    std::string MatrixReferenceName;

private:
    void setHorizontalHeaderStyle(QStyle* style);
};

#endif
