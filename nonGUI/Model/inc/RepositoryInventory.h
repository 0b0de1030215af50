#ifndef ORVANE_REPOSITORYINVENTORY_H
#define ORVANE_REPOSITORYINVENTORY_H

#include <boost/nowide/fstream.hpp>
#include <iosfwd>
#include <list>
#include <map>
#include <string>

// Contributors of one repository: contributor -> the other cells of their row.
// Owns its lists; the map that `map()` answers is handed out read-only.
class CLRepositoryContributors {
public:
    typedef std::map<std::string, std::list<std::string>*> Map;

    CLRepositoryContributors() = default;
    CLRepositoryContributors(const CLRepositoryContributors& other);
    CLRepositoryContributors& operator=(const CLRepositoryContributors& other);
    ~CLRepositoryContributors();

    void set(const std::string& contributor, const std::list<std::string>& otherCells);
    const Map& map() const { return Rows; }
    bool operator==(const CLRepositoryContributors& other) const;

private:
    void clear();
    Map Rows;
};

// One repository known to the installation.
struct CLRepositoryInventoryEntry {
    std::string RelativeFilePath; // relative to the repositories folder
    std::string Info;
    bool VendorProvided = false;
    CLRepositoryContributors Contributors;
    // Model type repositories only: the unit and statistic repositories they use.
    std::string UnitRepositoryName;
    std::string FitStatisticRepositoryName;

    bool operator==(const CLRepositoryInventoryEntry& o) const;
};

class CLRepositoryInventory {
public:
    enum EnRepositoryType {
        Undefined = 0,
        IsVendorProvided = 1,
        IsUnitRepository = 2,
        IsVendorUnitRepository = 3,
        IsFitStatisticRepository = 4,
        IsVendorFitStatisticRepository = 5,
        IsModelRepository = 8,
        IsVendorModelRepository = 9
    };
    typedef std::map<std::string, CLRepositoryInventoryEntry> EntryMap;

    static const int FileVersion = 1;

    CLRepositoryInventory() = default;
    // Reads "Repositories.rpi"; a damaged file leaves `readError()` set and the inventory as far as read.
    explicit CLRepositoryInventory(boost::nowide::ifstream& in);
    explicit CLRepositoryInventory(std::istream& in);
    CLRepositoryInventory(const CLRepositoryInventory&) = default;
    CLRepositoryInventory& operator=(const CLRepositoryInventory&) = default;
    virtual ~CLRepositoryInventory() = default;

    // "" when the file was read completely.
    const std::string& readError() const { return ReadError; }
    // Writes the whole inventory; answers whether the stream took it.
    bool save(std::ostream& out) const;
    bool operator==(const CLRepositoryInventory& o) const;

    EntryMap ModelTypeRepositories;
    EntryMap UnitRepositories;
    EntryMap FitStatisticRepositories;

    std::string defaultModelTypeRepositoryName() const { return DefaultModelTypeRepository; }
    std::string defaultUnitRepositoryName() const { return DefaultUnitRepository; }
    std::string defaultFitStatisticRepositoryName() const { return DefaultFitStatisticRepository; }

    // Paths of the unit and statistic repositories of the default model type repository.
    std::string unitRepositoryFilePathOfDefaultMRP() const;
    std::string fitStatisticRepositoryFilePathOfDefaultMRP() const;

    std::string modelTypeRepositoryFilePath(const std::string& name) const;
    std::string unitRepositoryFilePath(const std::string& name) const;
    std::string fitStatisticRepositoryFilePath(const std::string& name) const;
    std::string unitRepositoryNameBelongingTo(const std::string& modelTypeRepository) const;
    std::string fitStatisticRepositoryNameBelongingTo(const std::string& modelTypeRepository) const;
    bool isVendorModelTypeRepository(const std::string& name) const;
    bool isVendorUnitRepository(const std::string& name) const;
    bool isVendorFitStatisticRepository(const std::string& name) const;
    const std::map<std::string, std::list<std::string>*>* modelTypeRepositoryContributors(const std::string& name) const;
    const std::map<std::string, std::list<std::string>*>* unitRepositoryContributors(const std::string& name) const;
    const std::map<std::string, std::list<std::string>*>* fitStatisticRepositoryContributors(
        const std::string& name) const;
    std::string modelTypeRepositoryInfo(const std::string& name) const;
    std::string unitRepositoryInfo(const std::string& name) const;
    std::string fitStatisticRepositoryInfo(const std::string& name) const;

    // ".mrp", ".urp", ".srp", or "" for another kind.
    static std::string repositoryFileExtension(EnRepositoryType type);

    // Renames an entry of that kind; the defaults and the model type repositories that use it follow.
    // Renaming to itself is accepted; a taken or illegal new name is refused.
    bool rename(const std::string& oldName, const std::string& newName, EnRepositoryType type);
    // Refuses an empty path, one that leaves the repositories folder, or one another entry has.
    bool setRelativeFilePath(const std::string& name, EnRepositoryType type, const std::string& path);
    // False for an empty name, one with characters a name may not hold, or one already used by that kind.
    bool isNameAcceptable(const std::string& name, EnRepositoryType type) const;
    // False when the path is unusable or an entry of any kind already has it.
    bool isFilePathNameAcceptable(const std::string& path, EnRepositoryType type) const;

    bool addModelTypeRepository(const std::string& name, const std::string& path, const std::string& info,
                                const std::string& unitRepositoryName, const std::string& fitStatisticRepositoryName);
    bool addUnitRepository(const std::string& name, const std::string& path, const std::string& info);
    bool addFitStatisticRepository(const std::string& name, const std::string& path, const std::string& info);
    void addNewModelTypeRepositoryContributorInformation(const std::string& repositoryName,
                                                         const std::string& contributor,
                                                         std::list<std::string>& otherCells);

    // Used when an inventory is built by hand (tests, sample data); a file sets them when read.
    void setDefaults(const std::string& modelTypeRepository, const std::string& unitRepository,
                     const std::string& fitStatisticRepository);
    bool setVendorProvided(const std::string& name, EnRepositoryType type, bool vendor);

    // A relative path that stays inside the repositories folder: not empty, not absolute,
    // no "..", "." or empty segment, no backslash or NUL.
    static bool isConfinedRelativePath(const std::string& path);

private:
    void read(std::istream& in);
    EntryMap* entries(EnRepositoryType type);
    const EntryMap* entries(EnRepositoryType type) const;
    const CLRepositoryInventoryEntry* entry(const std::string& name, EnRepositoryType type) const;
    CLRepositoryInventoryEntry* editableEntry(const std::string& name, EnRepositoryType type);
    // Adds `e` under `name` with the path and info, when both are acceptable for the kind.
    bool addEntry(const std::string& name, const std::string& path, const std::string& info, EnRepositoryType type,
                  CLRepositoryInventoryEntry e = CLRepositoryInventoryEntry());

    std::string DefaultModelTypeRepository;
    std::string DefaultUnitRepository;
    std::string DefaultFitStatisticRepository;
    std::string ReadError;
};

#endif
