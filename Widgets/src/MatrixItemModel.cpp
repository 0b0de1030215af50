/*
 * Holds each matrix element twice: the display role has what the cell shows, the tool tip role the
 * fuller value that the delegates load into their editors. Colours and digit counts come from the
 * editor settings, and each refresh replaces them without touching cells already filled.
 */
#include "MatrixItemModel.h"

#include "EditorSettings.h"

#include <cfloat>
#include <cmath>

CLMatrixItemModel::CLMatrixItemModel(QObject* parent) : QStandardItemModel(parent) { initialize(); }

CLMatrixItemModel::CLMatrixItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
    initialize();
}

CLMatrixItemModel::~CLMatrixItemModel() = default;

void CLMatrixItemModel::initialize()
{
    DefaultTextColor = QColor(Qt::black);
    refreshEditorOptions();
    CurrentMatrixName.clear();
    CurrentIntegerMatrixType = CLMapMatrix<long>::UNSPECIFIED;
}

void CLMatrixItemModel::clearContent()
{
    removeColumns(0, columnCount());
    removeRows(0, rowCount());
}

void CLMatrixItemModel::refreshEditorOptions()
{
    using namespace QOrvaneNamespace;
    HighlightColor = QColor(115, 115, 115, 180);
    // Both precisions are asked for in one object, so they and the colours come from the same
    // subgroup.
    const CLEditorSettings settings({KeyTMatrixPrecision, KeyTMatrixDisplayPrecision}, {});
    EditorSignificandDigits = settings.digits(KeyTMatrixPrecision, CLEditorSettings::BuiltInEditorDigits);
    DisplaySignificandDigits = settings.digits(KeyTMatrixDisplayPrecision, CLEditorSettings::BuiltInDisplayDigits);
    DecorrelatedColor = settings.color(KeyDecorrelatedParameterColor, QColor(0, 255, 130, 180));
    UnitColor = settings.color(KeyUnitDefinitionParameterColor, QColor(0, 130, 255, 180));
    HiddenColor = settings.color(KeyHiddenParameterColor, QColor(255, 115, 115, 180));
    DisplayTextColor = settings.color(KeyDisplayParameterColor, QColor(Qt::blue));
}

void CLMatrixItemModel::setRealMatrixTableElement(double displayValue, double editorValue,
                                                  const QModelIndex& index, bool EmitSignal)
{
    // Zero, NaN and anything smaller in size than DBL_MIN show as an empty cell.
    setData(index, std::fabs(displayValue) >= DBL_MIN ? QVariant(displayValue) : QVariant(QString()),
            Qt::DisplayRole);
    setData(index, editorValue, Qt::ToolTipRole);
    // A colour marks cells that show less than they hold: 1.23456 displayed as 1.23 gets
    // DisplayTextColor, while 1.5 displayed as 1.5 keeps the default.
    const bool rounded = editorValue != displayValue || std::isnan(editorValue) || std::isnan(displayValue);
    setData(index, rounded ? DisplayTextColor : DefaultTextColor, Qt::ForegroundRole);
    // The flag holds back this signal only; setData still sends the model's own change signals.
    if (EmitSignal)
        Q_EMIT modelDataChanged(index.row(), index.column());
}

void CLMatrixItemModel::setIntegerMatrixTableElement(long value, const QModelIndex& index, bool EmitSignal)
{
    // A zero is blank in the cell but "0" in the tool tip, so the editor still opens with a
    // number.
    setData(index, value != 0 ? QString::number(value) : QString(), Qt::DisplayRole);
    setData(index, QString::number(value), Qt::ToolTipRole);
    if (EmitSignal)
        Q_EMIT modelDataChanged(index.row(), index.column());
}
