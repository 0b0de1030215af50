/*
 * Holds one binding (repository, model type, options object and switch value) together with the
 * indexes of the tree's main rows. The setters and the unit methods work on that binding, and
 * signals ask the view to hide or expand rows. The bound objects are borrowed, so they must
 * outlive their use here.
 */
#ifndef KALDER_DEPVARPLOTOPTITEMMODEL_H
#define KALDER_DEPVARPLOTOPTITEMMODEL_H

#include "ErrorWarning.h"
#include "PhysicalQuantity.h"

#include <QStandardItemModel>
#include <map>
#include <string>

class CLDependentVariablePlotOptions;
class CLProtoModel;
class CLProtoModelRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLUnit;

// The plot options of one state of a model type's dependent variable switch as a two-column tree;
// every edit goes to the repository, addressed by the model type's name and the switch value.
class CLDepVarPlotOptItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLDepVarPlotOptItemModel(QObject* parent = nullptr);
    CLDepVarPlotOptItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLDepVarPlotOptItemModel() override;

    // Stores the pointer only: no row is rebuilt, and DepVarPlotOptions and SwitchValue keep their
    // values. The same holds for setProtoModel.
    void setRepository(CLProtoModelRepository* rep) { Repository = rep; }
    CLProtoModelRepository* repository() const { return Repository; }
    void setProtoModel(CLProtoModel* model) { ProtoModel = model; }
    CLProtoModel* protoModel() const { return ProtoModel; }
    CLDependentVariablePlotOptions* dependentVariablePlotOptions() const { return DepVarPlotOptions; }
    long switchValue() const { return SwitchValue; }

    CLProtoUnitPUGroupRepositoryUnicoded* unitsRepository() const;
    bool unitsRepositoryAvailable() const { return unitsRepository() != nullptr; }
    CLUnit* axisUnit() const;

    void addRepositoryModelDepVarPlotOptions(CLProtoModelRepository* rep, CLProtoModel* xmod, long ThisOne,
                                             bool UseThisOne);
    void setTitle(std::string title);
    void setLineStyle(int style);
    void setAxisTitle(std::string title);
    void setAxisScale(int scale);

    void refreshUnits(QModelIndex& UnitRoot, bool ChangePrefixOnly);
    void revertUnitLogical(const QModelIndex& ind);
    void setUnitSIPrefix(OrvaneNamespace::EnSIPrefixes toThis, const QModelIndex& ind);
    void setUnit(std::string toThis, const QModelIndex& ind);
    void setUnitGroup(std::string toThis, const QModelIndex& unitRoot);

    bool unusedSwitchStates(std::map<std::string, long>& Ma);
    OrvaneNamespace::EnErrorWarning addNewDepVarPlotOptions(std::string ThisOne);
    OrvaneNamespace::EnErrorWarning cloneNewDepVarPlotOptions(std::string ThisOne, std::string ClonningThisOne);
    OrvaneNamespace::EnErrorWarning removeDepVarPlotOptions(std::string thisone);

    // These are plain indexes, not persistent ones: Qt does not adjust them when rows are
    // inserted, removed or cleared, so they must be taken again after such a change.
    QModelIndex SwitchNameIndex;
    QModelIndex TitleIndex;
    QModelIndex LineStyleIndex;
    QModelIndex AxisTitleIndex;
    QModelIndex AxisScaleIndex;
    QModelIndex AxisUnitIndex;
    QModelIndex RootAxisUnitIndex;

Q_SIGNALS:
    // Whether a row is hidden is state of the tree view, not of the model, hence a signal.
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseExpand(const QModelIndex& index);

protected:
    // Qt asks for the buddy of a cell to learn which cell is edited in its place.
    QModelIndex buddy(const QModelIndex& ind) const override;

private:
    // Needs all three pointers: after setRepository and setProtoModel alone it is still false, as
    // neither sets DepVarPlotOptions.
    bool canEdit() const { return Repository && ProtoModel && DepVarPlotOptions; }
    // The unit is a non-const reference, so a caller needs a named CLUnit and cannot pass a
    // returned temporary directly.
    bool sendAxisUnit(CLUnit& unit, const QModelIndex& unitRoot, bool changePrefixOnly);

    CLProtoModelRepository* Repository = nullptr;         // not owned
    CLProtoModel* ProtoModel = nullptr;                   // not owned
    CLDependentVariablePlotOptions* DepVarPlotOptions = nullptr; // not owned
    // Starts at -1; canEdit() tests the pointers and not this number.
    long SwitchValue = -1;
};

#endif
