#ifndef KALDER_PLOTTYPEITEMMODEL_H
#define KALDER_PLOTTYPEITEMMODEL_H

#include "PhysicalQuantity.h"

#include <QStandardItemModel>
#include <list>
#include <string>

class CLPlotType;
class CLProtoModel;
class CLProtoModelRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLUnit;

// One plot type as a two-column tree: name, options, axes with their units, friends. It serves the
// plot types of a model type ("model mode") and those of the repository ("repository mode"); every
// change goes to the repository, and a cell changes only once the repository has taken it.
class CLPlotTypeItemModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit CLPlotTypeItemModel(QObject* parent = nullptr);
    CLPlotTypeItemModel(int rows, int columns, QObject* parent = nullptr);
    ~CLPlotTypeItemModel() override;

    void setRepository(CLProtoModelRepository* rep) { Repository = rep; }
    CLProtoModelRepository* repository() const { return Repository; }
    void setProtoModel(CLProtoModel* model) { ProtoModel = model; }
    CLProtoModel* protoModel() const { return ProtoModel; }
    CLPlotType* plotType() const { return PlotTipus; }
    bool isRepositoryPlotType() const { return IsRepositoryPlotType; }

    void addRepositoryModelPlotType(CLProtoModelRepository* rep, CLProtoModel* model, std::string thisOne,
                                    bool isRepositoryPlotType);
    void collectPossibleFriends(std::list<std::string>& li);
    QModelIndex buddy(const QModelIndex& index) const override;

    // Axis units.
    CLProtoUnitPUGroupRepositoryUnicoded* unitsRepository() const;
    bool unitsRepositoryAvailable() const { return unitsRepository() != nullptr; }
    CLUnit* axisUnit(int i) const;
    void refreshUnits(QModelIndex& unitRoot, long axis, bool changePrefixOnly);
    void setUnitGroup(std::string groupName, long axis, const QModelIndex& unitRoot);
    void setUnit(std::string unitName, long axis, const QModelIndex& ind);
    void setUnitSIPrefix(OrvaneNamespace::EnSIPrefixes prefix, long axis, const QModelIndex& ind);
    void revertUnitLogical(const QModelIndex& ind);

    // Fields of the shown plot type.
    void renamePlotType(std::string newName);
    void setShortExportName(std::string text);
    void setTitle(std::string text);
    void setLineStyle(int style);
    void revertIsChannelData();
    void setFirstChannel(int n);
    void setNumberOfAxes(int n);
    void setNumberOfDependentVariableAxes(int n);
    void setAxisTitle(std::string title, long axis, const QModelIndex& ind);
    void setAxisScale(int scale, long axis, const QModelIndex& ind);
    void addAsFriend(std::string name);
    void removeFromFriends(std::string name);

    // The list: each answers the plot type to show next.
    std::string addNewPlotType();
    std::string clonePlotType(std::string name);
    std::string removePlotType(std::string name);
    void movePlotTypeFrontOrEnd(std::string name, bool toFront);

    // The ranges the core accepts, which the editors offer.
    static int maximumNumberOfAxes();
    int maximumNumberOfDependentVariableAxes() const;

    QModelIndex NameIndex;
    QModelIndex ShortExportNameIndex;
    QModelIndex OptionsTitleIndex;
    QModelIndex OptionsLineStyleIndex;
    QModelIndex OptionsIsChannelDataIndex;
    QModelIndex OptionsFirstChannelIndex;
    QModelIndex OptionsNumberOfAxesIndex;
    QModelIndex OptionsNumberOfDependentVariableAxesIndex;
    QModelIndex OptionsAxesIndex;
    QModelIndex FriendsIndex;

Q_SIGNALS:
    void pleaseSetRowHidden(int row, const QModelIndex& parent, bool hide);
    void pleaseSetFirstColumnSpanned(const QModelIndex& index, bool on);
    void pleaseExpand(const QModelIndex& index);
    void pleaseUpdatePlotTypeName(std::string oldName, std::string newName);

protected:
    void fillAxisPart(CLPlotType* plotType);
    void fillFriendPart(CLPlotType* plotType);

private:
    void resetIndexes();
    bool canEdit() const;
    bool canChangeList() const;
    std::string modelName() const;
    // Hands the unit to the repository; after ewOk refreshes the axis's unit rows.
    bool sendAxisUnit(CLUnit& unit, long axis, const QModelIndex& unitRoot, bool changePrefixOnly);
    void writeAxisSummary(const QModelIndex& axisRow, long axis);
    void showChannelData();
    CLPlotType* firstOfLevel() const;

    CLProtoModelRepository* Repository = nullptr; // not owned
    CLProtoModel* ProtoModel = nullptr;           // not owned
    CLPlotType* PlotTipus = nullptr;              // not owned
    bool IsRepositoryPlotType = false;
};

#endif
