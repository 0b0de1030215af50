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
    // `real` picks the model type's Partition (true) or intPartition (false); the partition rule
    // is told in Partition.h. Each answers ewThereIsNoSuchModelType (43) for an unknown model type,
    // ewPartitionIsUnavailable (193) when that partition does not exist, ewNoSuchCategory (194)
    // for an unknown category, and ewNotOk for anything else it refuses.
    // Rebuilds both partitions (made when missing); the partition objects and the surviving user
    // categories stay, categories that go are retired.
    OrvaneNamespace::EnErrorWarning regeneratePartitions(const std::string& modelType);
    OrvaneNamespace::EnErrorWarning simplifyPartition(const std::string& modelType, bool real);
    // ewForbidden (4) when either name is "UnCategorized", ewIllegalName for a name that is not a
    // name, ewNameCollision (15) for a name taken in that partition.
    OrvaneNamespace::EnErrorWarning changeNameOfCategory(const std::string& modelType, bool real,
                                                         const std::string& oldName, const std::string& newName);
    // The members go to "UnCategorized"; the category is retired. ewForbidden for the rest category.
    OrvaneNamespace::EnErrorWarning removeCategory(const std::string& modelType, bool real,
                                                   const std::string& category);
    // An element of a row and column the category's default matrix has (real partition; a NaN is
    // refused). The integer one refuses values that a file cannot carry exactly (beyond 2^53).
    OrvaneNamespace::EnErrorWarning setRealCategoryMatrixElement(const std::string& modelType,
                                                                 const std::string& category, const std::string& row,
                                                                 const std::string& column, double value);
    OrvaneNamespace::EnErrorWarning setIntegerCategoryMatrixElement(const std::string& modelType,
                                                                    const std::string& category,
                                                                    const std::string& row, const std::string& column,
                                                                    long value);
    // That column alone; the rows stay.
    OrvaneNamespace::EnErrorWarning removeCategoryMatrixColumn(const std::string& modelType, const std::string& category,
                                                               bool real, const std::string& column);
    // The identity over the members (Partition.h); ewForbidden for the rest category.
    OrvaneNamespace::EnErrorWarning generateDefaultMatrix(const std::string& modelType, bool real,
                                                          const std::string& category);
    // (end of section)

    // ---- model array, size parameter and grid parameter edits
    // Array names are names (NameRules.h), unique among all arrays of the model type; an array's
    // size parameter is "" or one of the model type's size parameters; a size parameter is a
    // property of the root object type that sizeParameterRefusal (ModelArrays.h) accepts. The
    // reader refuses the same. Each answers ewThereIsNoSuchModelType (43) for an unknown model
    // type and ewNotOk for an unknown array or anything else it refuses.
    // An array of the prefix's kind ("in", "ou", "ca", "ci", "va") at the end of its list, named
    // the prefix and the first free number, without a size parameter; the name goes to `newName`.
    OrvaneNamespace::EnErrorWarning addNewModelArray(const std::string& modelType, const std::string& prefix,
                                                     std::string& newName);
    // ewIllegalName for a new name that is not a name, ewNameCollision (15) for one another array
    // has. The array roles that named the array follow.
    OrvaneNamespace::EnErrorWarning renameModelArray(const std::string& modelType, const std::string& oldName,
                                                     const std::string& newName);
    // The array moves to the end of the list of its new kind (0..4).
    OrvaneNamespace::EnErrorWarning changeModelArrayType(const std::string& modelType, const std::string& array,
                                                         int kind);
    OrvaneNamespace::EnErrorWarning changeModelArraySizeParameter(const std::string& modelType,
                                                                  const std::string& array,
                                                                  const std::string& sizeParameter);
    // Array roles that named it keep the name (the model type form shows them as problems).
    OrvaneNamespace::EnErrorWarning removeModelArray(const std::string& modelType, const std::string& array);
    // Appended at the end of ArraySizeParameters; the refusals of sizeParameterRefusal, and ewNotOk
    // for a property that is a size parameter already.
    OrvaneNamespace::EnErrorWarning addPropertyAsSizeParameterToModel(const std::string& modelType,
                                                                      const std::string& property);
    // ewThereIsAtLeastOneArrayUsingThisAsSizeParameter (67) while an array uses it,
    // ewSizeParameterHasARole (68) while a size parameter role names it.
    OrvaneNamespace::EnErrorWarning removeSizeParameterFromModel(const std::string& modelType,
                                                                 const std::string& property);
    // The grid parameter flag of a property of the root object type: ewThereIsNoPropertyWithSuchAName
    // (37) for none, ewNotOk when the flag is so already; clearing it is refused with
    // ewPropertyIsUsedByAtLeastOneSimulationPointGenerator (174) while a generator uses the property.
    OrvaneNamespace::EnErrorWarning letPropertyBeAGridParameter(const std::string& modelType,
                                                                const std::string& property);
    OrvaneNamespace::EnErrorWarning letPropertyNotBeAGridParameter(const std::string& modelType,
                                                                   const std::string& property);
    // (end of section)

    // ---- model type form edits (switch selectors, array roles, model functions)
    // (end of section)

    // ---- plot type edits (repository and model type plot types)
    // (end of section)

    // ---- dependent-variable plot option edits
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
