/*
 * Puts a simulation point generator behind Qt's standard item interface, so that a tree view can
 * show it while edits go out through named methods. The model works on three borrowed pointers, to
 * repository, model type and generator, and canEdit() holds just when all three are set. Loading
 * takes the first two with a switch value; the fill methods then build the ranges and the related
 * parameters. Row visibility, expansion, spanning and column widths belong to the view, so the
 * model asks for them by signal.
 */
#ifndef KALDER_SIMULATIONPOINTGENERATORITEMMODEL_H
#define KALDER_SIMULATIONPOINTGENERATORITEMMODEL_H

#include "ErrorWarning.h"
#include "ProtoModel.h"

#include <QColor>
#include <QStandardItemModel>
#include <list>
#include <map>
#include <string>
#include <utility>

class CLProtoModelRepository;

// One simulation point generator of a model type as a four-column tree: switch state, plot
// type, distribution, dimension, the ranges with the current values of the property components
// they name, and the related parameters. Every edit goes to the repository, addressed by the
// model type's name and the generator's switch value.
class CLSimulationPointGeneratorItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    // Qt leaves the numbers from Qt::UserRole (256) up to applications, so these three roles, 257
    // to 259, cannot collide with the display or edit role. The delegate declares constants of the
    // same names; check those before changing a number here.
    static const int NameValueRole = Qt::UserRole + 1;
    static const int ComponentUnitRole = Qt::UserRole + 2;
    static const int PrefixRole = Qt::UserRole + 3;

    explicit CLSimulationPointGeneratorItemModel(QObject* parent = nullptr);
    CLSimulationPointGeneratorItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLSimulationPointGeneratorItemModel() override;

    // Only stores the pointer: rows and the current generator stay as they are until the next
    // load. Returning `this` lets the call be chained with setProtoModel().
    CLSimulationPointGeneratorItemModel* setRepository(CLProtoModelRepository* rep)
    {
        Repository = rep;
        return this;
    }
    CLProtoModelRepository* repository() const { return Repository; }
    CLSimulationPointGeneratorItemModel* setProtoModel(CLProtoModel* model)
    {
        ProtoModel = model;
        return this;
    }
    CLProtoModel* protoModel() const { return ProtoModel; }
    CLSimulationPointsGeneratorD* simulationPointsGenerator() const { return SimPointsGenerator; }
    int switchValue() const { return SwitchValue; }
    int displaySignificandDigits() const { return DisplaySignificandDigits; }
    int editorSignificandDigits() const { return EditorSignificandDigits; }
    QColor displayTextColor() const { return DisplayTextColor; }

    void refreshEditorOptions();
    void addRepositoryModelSimPointGenerator(CLProtoModelRepository* rep, CLProtoModel* model, long value,
                                             bool useThisOne);
    QString descriptionText() const;
    void setDescriptionText(const QString& text);
    void setDoubleValueAtIndex(double value, const QModelIndex& index);

    // ---- edits of the shown generator
    void setPlotTypeName(std::string name);
    void setHowToDistribute(int distribution);
    void setDimension(int dimension);
    // Needs the index, unlike the setters above: plot type, distribution and dimension have one
    // remembered cell each, while the ranges hold cells that only their position tells apart.
    void setPropertyAndComponent(std::string entry, const QModelIndex& index);
    OrvaneNamespace::EnErrorWarning addAsRelatedParameter(std::string property, std::string component);
    // Row numbers hold only until the rows change: once row 1 is removed, the former row 2 answers
    // to 1, so fetch the number anew for each call.
    OrvaneNamespace::EnErrorWarning removeRelatedParameterOfRow(int row);

    // ---- generators
    OrvaneNamespace::EnErrorWarning addNewSimulationPointsGenerator(std::string stateName);
    OrvaneNamespace::EnErrorWarning cloneNewSimulationPointsGenerator(std::string stateName,
                                                                      std::string clonedStateName);
    OrvaneNamespace::EnErrorWarning removeSimulationPointsGenerator(std::string stateName);

    // ---- candidates (each clears the list first)
    bool unusedSwitchStates(std::map<std::string, long>& states);
    // This query and the next three are const, so a delegate can call them through the const model
    // pointer that QModelIndex::model() gives it.
    void possiblePlotTypeNames(std::list<std::string>& names) const;
    void possibleIntegerPropertyNames(std::list<std::string>& names) const;
    void possibleRealPropertyNames(std::list<std::string>& names) const;
    void possiblePropertyComponentNames(std::string property, std::list<std::string>& names) const;
    bool unusedPossibleRelatedParameters(std::list<std::pair<std::string, std::string>>& candidates);

    // Plain indexes, not persistent ones: inserting, removing or resetting rows can leave them
    // stale, so a rebuild has to assign them again. Until first assigned they are invalid and
    // match no cell.
    QModelIndex SwitchNameIndex;
    QModelIndex PlotTypeNameIndex;
    QModelIndex PointDistributionIndex;
    QModelIndex DimensionIndex;
    QModelIndex RangesIndex;
    QModelIndex RelatedParametersIndex;

Q_SIGNALS:
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseExpand(const QModelIndex& index);
    void pleaseSetFirstColumnSpanned(const QModelIndex& index, bool on);
    void pleaseUpdateColumnSizes();

protected:
    // Qt asks this which cell to edit in place of the given one. It is public in the base class,
    // so views still reach it there.
    QModelIndex buddy(const QModelIndex& index) const override;
    void fillRangePart(CLSimulationPointsGeneratorD* generator);
    void fillRelatedParametersPart(CLSimulationPointsGeneratorD* generator);
    // `summary` is a non-const reference, so one string can be carried through the calls for
    // successive rows.
    void setRangePartRow(int row, const QModelIndex& rangeRow, std::string property, std::string component,
                         QString& summary);
    void setPropertyComponentNameAtIndex(std::string property, std::string component, const QModelIndex& index);
    void getAndSetPropertyComponentValueAtIndex(std::string property, std::string component,
                                                const QModelIndex& index);

private:
    // A newly constructed model answers false, as all three pointers start null.
    bool canEdit() const { return Repository && ProtoModel && SimPointsGenerator; }
    std::string modelName() const;

    // Raw pointers do not notice the end of their objects, so a model whose objects are replaced
    // must be given the new ones before it is used again.
    CLProtoModelRepository* Repository = nullptr;             // not owned
    CLProtoModel* ProtoModel = nullptr;                       // not owned
    CLSimulationPointsGeneratorD* SimPointsGenerator = nullptr; // not owned
    int SwitchValue = -1;
    int DisplaySignificandDigits = 6;
    int EditorSignificandDigits = 15;
    QColor DefaultTextColor = QColor(Qt::black);
    QColor DisplayTextColor = QColor(Qt::blue);
};

#endif
