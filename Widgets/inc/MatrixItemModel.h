#ifndef ORVANE_MATRIXITEMMODEL_H
#define ORVANE_MATRIXITEMMODEL_H

#include "MapMatrix.h"
#include "stringConstants.h"

#include <QColor>
#include <QStandardItemModel>

#include <string>

// The item model of a matrix addressed by row and column names: the names in the headers, each
// element's display value in the cell, its full editor value in the tool tip, and a text colour that
// marks a display value rounded away from the editor value. Subclasses write edited elements.
class CLMatrixItemModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit CLMatrixItemModel(QObject* parent = nullptr);
    CLMatrixItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLMatrixItemModel() override;

    // Called by the delegates when an edit ends; the subclass stores the element and, only when that
    // succeeds, shows it with the table-element setter below.
    virtual void setRealMatrixElement(double value, const QModelIndex& index) = 0;
    virtual void setIntegerMatrixElement(long value, const QModelIndex& index) = 0;

    void clearContent();
    void refreshEditorOptions();
    void setRealMatrixTableElement(double displayValue, double editorValue, const QModelIndex& index,
                                   bool EmitSignal);
    void setIntegerMatrixTableElement(long value, const QModelIndex& index, bool EmitSignal);
    void createColumnsRowsFillHeadersForMatrix(const CLMapMatrix<double>* matrix)
    {
        createColumnsRowsFillHeadersForMatrixTemp(matrix);
    }
    void createColumnsRowsFillHeadersForMatrix(const CLMapMatrix<long>* matrix)
    {
        createColumnsRowsFillHeadersForMatrixTemp(matrix);
    }

Q_SIGNALS:
    void modelDataChanged(long row, long column);

protected:
    template <typename T> void createColumnsRowsFillHeadersForMatrixTemp(const CLMapMatrix<T>* matrix)
    {
        clearContent();
        if (!matrix)
            return;
        const auto& rows = matrix->rowNames();
        const auto& columns = matrix->columnNames();
        insertRows(0, int(rows.size()));
        insertColumns(0, int(columns.size()));
        int i = 0;
        for (const std::string& name : rows)
            setHeaderData(i++, Qt::Vertical, QOrvaneNamespace::fromStdString(name), Qt::EditRole);
        int j = 0;
        for (const std::string& name : columns)
            setHeaderData(j++, Qt::Horizontal, QOrvaneNamespace::fromStdString(name), Qt::EditRole);
    }

    int DisplaySignificandDigits = 0;
    int EditorSignificandDigits = 0;
    QColor DecorrelatedColor;
    QColor UnitColor;
    QColor HiddenColor;
    QColor DefaultTextColor;
    QColor DisplayTextColor;
    QColor HighlightColor;
    std::string CurrentMatrixName;
    CLMapMatrix<long>::EnMatrixType CurrentIntegerMatrixType = CLMapMatrix<long>::UNSPECIFIED;

private:
    void initialize();
};

#endif
