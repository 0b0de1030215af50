#ifndef ORVANE_PROTOMODELREPOSITORY_H
#define ORVANE_PROTOMODELREPOSITORY_H

#include "ErrorWarning.h"
#include "ProtoModel.h"
#include "RetiredObjects.h"
#include "UnitPreferences.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

// A model type repository: its model types, model type groups, virtual model types, model
// messages, repository plot types and default unit preferences. It owns all of them; the unit
// repository is only used (it may be null).
class CLProtoModelRepository {
public:
    typedef std::list<CLProtoModel*> ModelTypeList;
    static const int FileVersion = 1;

    // Reads a ".mrp". `repositoriesFolder` is the absolute repositories folder.
    CLProtoModelRepository(std::istream& in, std::string repositoriesFolder, CLProtoUnitPUGroupRepository* units);
    // An empty repository (made by the repository wizard, then saved).
    CLProtoModelRepository(std::string name, std::string generatedSourcePathAndFileName,
                           std::string repositoryFilePath);
    CLProtoModelRepository(const CLProtoModelRepository&) = delete;
    CLProtoModelRepository& operator=(const CLProtoModelRepository&) = delete;
    virtual ~CLProtoModelRepository();

    bool save(std::ostream& out) const;
    // "" when the file was read completely; otherwise the field path and the reason.
    const std::string& readError() const { return ReadError; }
    bool operator==(const CLProtoModelRepository& o) const;
    bool operator!=(const CLProtoModelRepository& o) const { return !(*this == o); }

    std::string name() const { return Name; }
    std::string pathAndFileName() const { return PathAndFileName; }
    std::string generatedSourcePathAndFileName() const { return GeneratedSourcePathAndFileName; }
    std::string repositoriesFolder() const { return RepositoriesFolder; }
    void setLibraryPath(const std::string& s) { LibraryPath = s; }
    void setLibraryName(const std::string& s) { LibraryName = s; }
    void setDocPath(const std::string& s) { DocPath = s; }
    void setPdfDocName(const std::string& s) { PdfDocName = s; }
    std::string libraryPath() const { return LibraryPath; }
    std::string libraryName() const { return LibraryName; }
    std::string docPath() const { return DocPath; }
    std::string pdfDocName() const { return PdfDocName; }
    CLProtoUnitPUGroupRepository* unitsRepository() const { return UnitsRepository; }

    // ---- model types
    // Stores a copy: 0, or 60 on a name clash.
    OrvaneNamespace::EnErrorWarning addModelType(CLProtoModel* model);
    CLProtoModel* modelType(const std::string& name) const;
    // A name no model type has ("mo" + number, counting from *counter).
    std::string giveAutomaticModelTypeName(long* counter) const;
    bool areThereModelTypes() const { return !ModelTypes.empty(); }
    OrvaneNamespace::EnErrorWarning removeModelType(const std::string& name);
    OrvaneNamespace::EnErrorWarning renameModelType(const std::string& oldName, const std::string& newName);
    bool isMainModelType(const std::string& name) const;
    bool isOutDatedModelType(const std::string& name) const;
    void letBeMainModelType(const std::string& name);
    void letNotBeMainModelType(const std::string& name);
    void setAsOutDatedModelType(const std::string& name, bool on);
    void addModelTypeGroup(const std::string& group, const std::list<std::string>& modelTypes);
    void removeFromModelTypeGroup(const std::string& group, const std::list<std::string>& modelTypes);
    void removeModelTypeGroup(const std::string& group);
    void changeModelTypeGroupName(const std::string& oldName, const std::string& newName);

    // ---- virtual model types
    CLVirtModel* virtModel(const std::string& name) const;
    std::string generateUnusedVirtualModelName() const;
    OrvaneNamespace::EnErrorWarning addVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning removeVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning removeVirtModelKeepDescendants(const std::string& name);
    OrvaneNamespace::EnErrorWarning orphanVirtModel(const std::string& name);
    OrvaneNamespace::EnErrorWarning addVirtModelToVirtModel(const std::string& vm, const std::string& target);
    OrvaneNamespace::EnErrorWarning addModelToVirtModel(const std::string& model, const std::string& vm);
    OrvaneNamespace::EnErrorWarning removeModelFromVirtModel(const std::string& model, const std::string& vm);
    OrvaneNamespace::EnErrorWarning renameVirtModel(const std::string& oldName, const std::string& newName);

    // ---- model messages
    std::string generateUnusedModelMessageName() const;
    OrvaneNamespace::EnErrorWarning addModelMessage(const std::string& name, const std::string& text);
    OrvaneNamespace::EnErrorWarning removeModelMessage(const std::string& name);
    OrvaneNamespace::EnErrorWarning renameModelMessage(const std::string& oldName, const std::string& newName);
    void setModelMessageText(const std::string& name, const std::string& text);

    // ---- repository plot types
    CLPlotType* plotType(const std::string& name) const;
    CLPlotType* firstPlotType() const;
    // Takes the plot type; false (and deleted) on a missing or taken name.
    bool adoptPlotType(CLPlotType* plotType);

    // ---- unit preferences
    void generateInternalUnitPreferences(CLUnitPreferences& out) const;
    void generateInternalUnitPreferences(CLUnitPreferences* out) const
    {
        if (out)
            generateInternalUnitPreferences(*out);
    }
    CLUnitPreferences* defaultUnitPreferences() const { return DefaultUnitPreferences; }
    // Copies (null clears).
    void setDefaultUnitPreferences(const CLUnitPreferences* preferences);

    // ---- source generation
    void collectAndOrderTypeNames();
    // Writes <repositoriesFolder>/<relativeFolder><stem>.h, where relativeFolder must be one
    // plain folder name followed by "/src/generated/CppClasses/". Anything else, or names that
    // cannot be file stems, is refused with ewIllegalName and nothing is written.
    OrvaneNamespace::EnErrorWarning generateTypIdeFiles(std::string repositoriesFolder, std::string relativeFolder);
    // The generated header's text (the file's whole content).
    std::string generatedTypeIdeHeader() const;
    static std::string generatedFileStem(const std::string& repositoryName) { return repositoryName + "TypeIdes"; }
    static const char* generatedSubFolder() { return "/src/generated/CppClasses/"; }
    const std::vector<std::string>& orderedModelTypeNames() const { return OrderedModelTypeNames; }
    const std::vector<std::string>& orderedObjectTypeNames() const { return OrderedObjectTypeNames; }
    const std::vector<std::string>& orderedPropertyTypeNames() const { return OrderedPropertyTypeNames; }

    // ---- object tree edits (object types and property types added, removed, moved, renamed)
    // (end of section)

    // ---- property edits (names, types, ranges, components, units, flags, switch states, disabled-if)
    // (end of section)

    // ---- object type edits (depth, numbering, numerosities, parents, submodel types, count-together)
    // (end of section)

    // ---- partition and category matrix edits
    // (end of section)

    // ---- model array, size parameter and grid parameter edits
    // (end of section)

    // ---- model type form edits (switch selectors, array roles, model functions)
    // (end of section)

    // ---- plot type edits (repository and model type plot types)
    // `m` names the model type and is ignored with `inRepository`; `p` names the plot type. A missing
    // model type answers 43, a missing plot type 88; a value the reader would refuse ewNotOk (names
    // ewIllegalName), and nothing changes then. Renames reach the friend lists of the same level and
    // the generators' plot type names (in repository mode those of model types without a plot type
    // of their own of that name, which is the only one a generator there can mean).
    OrvaneNamespace::EnErrorWarning renamePlotType(const std::string& oldName, const std::string& newName);
    OrvaneNamespace::EnErrorWarning setPlotTypeNameInModel(const std::string& m, const std::string& oldName,
                                                           const std::string& newName);
    OrvaneNamespace::EnErrorWarning setPlotTypeShortExportName(const std::string& m, const std::string& p,
                                                               const std::string& text, bool inRepository);
    OrvaneNamespace::EnErrorWarning setPlotTypeTitle(const std::string& m, const std::string& p,
                                                     const std::string& text, bool inRepository);
    // 0 to 4 (CLPlotOptions::EnLineStyle).
    OrvaneNamespace::EnErrorWarning setPlotTypeLineStyle(const std::string& m, const std::string& p, int style,
                                                         bool inRepository);
    // Leaving channel data sets the first channel back to 0.
    OrvaneNamespace::EnErrorWarning setPlotTypeIsChannelData(const std::string& m, const std::string& p, bool on,
                                                             bool inRepository);
    // 0 or more.
    OrvaneNamespace::EnErrorWarning setPlotTypeFirstChannel(const std::string& m, const std::string& p, int first,
                                                            bool inRepository);
    // 1 to 16; the dependent-variable axes are then brought below the new number, and the units of
    // dropped axes are retired.
    OrvaneNamespace::EnErrorWarning setPlotTypeNumberOfAxes(const std::string& m, const std::string& p, int n,
                                                            bool inRepository);
    // 1 to axes - 1 (just 1 while there is one axis).
    OrvaneNamespace::EnErrorWarning setPlotTypeNumberOfDependentVariableAxes(const std::string& m,
                                                                             const std::string& p, int n,
                                                                             bool inRepository);
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisTitle(const std::string& m, const std::string& p,
                                                         const std::string& title, int axis, bool inRepository);
    // 0 or 1 (CLPlotOptions::EnScaleAxis).
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisScale(const std::string& m, const std::string& p, int scale,
                                                         int axis, bool inRepository);
    // The axis gets its own copy; the old unit is retired. No group: no unit. A group of the unit
    // repository with no unit name: its default unit and prefix. Refused: a group of another unit
    // repository, a unit the group lacks, a prefix the unit cannot take.
    OrvaneNamespace::EnErrorWarning setPlotTypeAxisUnit(const std::string& m, const std::string& p, CLUnit& unit,
                                                        int axis, bool inRepository);
    // A friend is another plot type of the same level, listed once.
    OrvaneNamespace::EnErrorWarning addAsFriendToPlotType(const std::string& m, const std::string& p,
                                                          const std::string& friendName, bool inRepository);
    OrvaneNamespace::EnErrorWarning removeFriendFromPlotType(const std::string& m, const std::string& p,
                                                             const std::string& friendName, bool inRepository);
    // The new plot type's name ("PlotType1", ...; a copy "<p>_Clone0", ...), or "" when none was made.
    // A model type's new plot types go to the end of its list.
    std::string addNewPlotTypeToRepository();
    std::string addNewPlotTypeToModel(const std::string& m);
    std::string clonePlotTypeToRepository(const std::string& p);
    std::string clonePlotTypeFromModel(const std::string& m, const std::string& p);
    // 173 while a generator names it; otherwise the plot type is retired and left the friend lists.
    OrvaneNamespace::EnErrorWarning removePlotType(const std::string& p);
    OrvaneNamespace::EnErrorWarning removePlotTypeFromModel(const std::string& m, const std::string& p);
    void movePlotTypeInModelToFrontOrEnd(const std::string& m, const std::string& p, bool toFront);
    // (end of section)

    // ---- dependent-variable plot option edits
    // `value` is a state value of the model type's dependent variable switch. A missing model type
    // answers 43, a value without options 164; a line style outside 0 to 4 or a scale outside 0 to
    // 1 ewNotOk, and nothing changes then.
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptTitle(const std::string& m, int value, const std::string& title);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptLineStyle(const std::string& m, int value, int style);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisTitle(const std::string& m, int value,
                                                              const std::string& title);
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisScale(const std::string& m, int value, int scale);
    // Keeps its own copy (the rules of setPlotTypeAxisUnit); the old unit is retired.
    OrvaneNamespace::EnErrorWarning setDepVarPlotOptAxisUnit(const std::string& m, int value, CLUnit& unit);
    // States are named. 159 without a dependent variable switch, 37 when the root object type has
    // no such switch, 160 for a state it lacks, 162 when the state has options already; cloning
    // also 163 for a missing cloned state and 164 when that state has no options.
    OrvaneNamespace::EnErrorWarning addNewDepVarPlotOptToModel(const std::string& m, const std::string& state);
    OrvaneNamespace::EnErrorWarning addNewDepVarPlotOptToModelByClonning(const std::string& m,
                                                                         const std::string& newState,
                                                                         const std::string& clonedState);
    // The codes of the addition, and 164 when the state has no options; removed options are retired.
    OrvaneNamespace::EnErrorWarning removeDepVarPlotOptFromModel(const std::string& m, const std::string& state);
    // (end of section)

    // ---- simulation point generator edits
    // (end of section)

    // Objects removed by an edit; freed with the repository (editors may still point at them).
    CLRetiredObjects& retiredObjects() { return Retired; }

    std::string RepositoryPathAndFileName = "Untitled";
    std::map<std::string, ModelTypeList::iterator> ModelTypeMap;
    std::map<std::string, CLProtoModelGroup*> ModelTypeGroups; // owned
    std::list<CLVirtModel*> VirtModelList;                     // top level, not owned
    std::map<std::string, CLVirtModel*> VirtModelMap;          // owned: every virtual model type
    std::map<std::string, std::string> ModelMessages;
    std::map<std::string, CLPlotType*> PlotTypes; // owned

private:
    friend struct CLModelFiles;
    void release();
    void read(std::istream& in);
    void detachModelFromVirtModel(CLProtoModel* model);
    void eraseVirtModelTree(CLVirtModel* vm);
    void unlinkVirtModel(CLVirtModel* vm);

    std::string Name;
    std::string GeneratedSourcePathAndFileName;
    std::string PathAndFileName;
    std::string LibraryPath;
    std::string LibraryName;
    std::string DocPath;
    std::string PdfDocName;
    std::string RepositoriesFolder;
    CLProtoUnitPUGroupRepository* UnitsRepository = nullptr; // not owned
    ModelTypeList ModelTypes;                                 // owned
    CLUnitPreferences* DefaultUnitPreferences = nullptr;      // owned
    std::vector<std::string> OrderedModelTypeNames;
    std::vector<std::string> OrderedObjectTypeNames;
    std::vector<std::string> OrderedPropertyTypeNames;
    std::string ReadError;
    // Declared last: destroyed after the model types, which never point into it.
    CLRetiredObjects Retired;
};

#endif
