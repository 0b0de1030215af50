#include "RepositoryInventory.h"


#include "JsonFile.h"
#include "NameRules.h"

#include <istream>
#include <ostream>
#include <set>

using namespace OrvaneNamespace;

namespace {

const char* const csInventoryFormat = "OrvaneRepositoryInventory";

struct KindKeys {
    CLRepositoryInventory::EnRepositoryType Type;
    const char* Key;
};
const KindKeys csKinds[3] = {{CLRepositoryInventory::IsModelRepository, "modelTypeRepositories"},
                             {CLRepositoryInventory::IsUnitRepository, "unitRepositories"},
                             {CLRepositoryInventory::IsFitStatisticRepository, "fitStatisticRepositories"}};

// A field of an entry, or the fallback when there is no entry.
template <typename T>
T fieldOf(const CLRepositoryInventoryEntry* e, T CLRepositoryInventoryEntry::*field, T fallback = T())
{
    return e ? e->*field : fallback;
}

const std::map<std::string, std::list<std::string>*>* contributorsOf(const CLRepositoryInventoryEntry* e)
{
    return e ? &e->Contributors.map() : nullptr;
}

} // namespace

CLRepositoryContributors::CLRepositoryContributors(const CLRepositoryContributors& other)
{
    for (const auto& row : other.Rows)
        Rows[row.first] = row.second ? new std::list<std::string>(*row.second) : nullptr;
}

CLRepositoryContributors& CLRepositoryContributors::operator=(const CLRepositoryContributors& other)
{
    if (this != &other) {
        CLRepositoryContributors copy(other);
        Rows.swap(copy.Rows);
    }
    return *this;
}

CLRepositoryContributors::~CLRepositoryContributors() { clear(); }

void CLRepositoryContributors::clear()
{
    for (auto& row : Rows)
        delete row.second;
    Rows.clear();
}

void CLRepositoryContributors::set(const std::string& contributor, const std::list<std::string>& otherCells)
{
    std::list<std::string>*& slot = Rows[contributor];
    delete slot;
    slot = new std::list<std::string>(otherCells);
}

bool CLRepositoryContributors::operator==(const CLRepositoryContributors& other) const
{
    if (Rows.size() != other.Rows.size())
        return false;
    for (auto a = Rows.begin(), b = other.Rows.begin(); a != Rows.end(); ++a, ++b) {
        if (a->first != b->first)
            return false;
        const std::list<std::string> empty;
        if ((a->second ? *a->second : empty) != (b->second ? *b->second : empty))
            return false;
    }
    return true;
}

bool CLRepositoryInventoryEntry::operator==(const CLRepositoryInventoryEntry& o) const
{
    return RelativeFilePath == o.RelativeFilePath && Info == o.Info && VendorProvided == o.VendorProvided &&
           Contributors == o.Contributors && UnitRepositoryName == o.UnitRepositoryName &&
           FitStatisticRepositoryName == o.FitStatisticRepositoryName;
}

CLRepositoryInventory::CLRepositoryInventory(boost::nowide::ifstream& in) { read(in); }

CLRepositoryInventory::CLRepositoryInventory(std::istream& in) { read(in); }

bool CLRepositoryInventory::operator==(const CLRepositoryInventory& o) const
{
    return ModelTypeRepositories == o.ModelTypeRepositories && UnitRepositories == o.UnitRepositories &&
           FitStatisticRepositories == o.FitStatisticRepositories &&
           DefaultModelTypeRepository == o.DefaultModelTypeRepository &&
           DefaultUnitRepository == o.DefaultUnitRepository &&
           DefaultFitStatisticRepository == o.DefaultFitStatisticRepository;
}

void CLRepositoryInventory::read(std::istream& in)
{
    CLJsonReader r;
    if (r.parseDocument(in, csInventoryFormat, FileVersion)) {
        const json::object& root = r.root();
        if (const json::object* d = r.getObject(root, "", "defaults")) {
            r.getName(*d, "defaults", "modelTypeRepository", DefaultModelTypeRepository);
            r.getName(*d, "defaults", "unitRepository", DefaultUnitRepository);
            r.getName(*d, "defaults", "fitStatisticRepository", DefaultFitStatisticRepository);
        }
        // One file belongs to one entry, of whichever kind, as the editors keep it.
        std::set<std::string> paths;
        for (const KindKeys& kind : csKinds) {
            const json::array* list = r.getArray(root, "", kind.Key);
            if (!list)
                break;
            EntryMap& map = *entries(kind.Type);
            for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
                const std::string path = CLJsonReader::at(kind.Key, i);
                const json::object* o = r.asObject((*list)[i], path);
                if (!o)
                    break;
                std::string name;
                CLRepositoryInventoryEntry e;
                r.getName(*o, path, "name", name);
                r.getString(*o, path, "path", e.RelativeFilePath);
                r.getString(*o, path, "info", e.Info, false);
                r.getBool(*o, path, "vendor", e.VendorProvided, false);
                if (kind.Type == IsModelRepository) {
                    r.getName(*o, path, "unitRepository", e.UnitRepositoryName);
                    r.getName(*o, path, "fitStatisticRepository", e.FitStatisticRepositoryName);
                }
                if (const json::array* rows = r.getArray(*o, path, "contributors", false)) {
                    for (std::size_t k = 0; k < rows->size() && r.ok(); ++k) {
                        const std::string rowPath = CLJsonReader::at(CLJsonReader::at(path, "contributors"), k);
                        const json::value& row = (*rows)[k];
                        if (!row.is_array() || row.get_array().empty()) {
                            r.fail(rowPath, "expected a non-empty array of strings");
                            break;
                        }
                        std::list<std::string> cells;
                        for (std::size_t c = 0; c < row.get_array().size(); ++c) {
                            std::string cell;
                            if (!r.asString(row.get_array()[c], CLJsonReader::at(rowPath, c), cell))
                                break;
                            cells.push_back(cell);
                        }
                        if (!r.ok())
                            break;
                        const std::string contributor = cells.front();
                        cells.pop_front();
                        e.Contributors.set(contributor, cells);
                    }
                }
                if (!r.ok())
                    break;
                if (!isLegalName(name)) {
                    r.fail(CLJsonReader::at(path, "name"), quoted(name) + " is not a usable name");
                    break;
                }
                if (!isConfinedRelativePath(e.RelativeFilePath)) {
                    r.fail(CLJsonReader::at(path, "path"),
                           quoted(e.RelativeFilePath) + " is not a path inside the repositories folder");
                    break;
                }
                if (!map.emplace(name, e).second) {
                    r.fail(CLJsonReader::at(path, "name"), quoted(name) + " is listed twice");
                    break;
                }
                if (!paths.insert(e.RelativeFilePath).second) {
                    r.fail(CLJsonReader::at(path, "path"), quoted(e.RelativeFilePath) + " belongs to another entry");
                    break;
                }
            }
            if (!r.ok())
                break;
        }
    }
    ReadError = r.error();
}

bool CLRepositoryInventory::save(std::ostream& out) const
{
    // The names the reader takes as names go through name(), which refuses what it would refuse.
    CLJsonWriter w(out);
    w.beginDocument(csInventoryFormat, FileVersion);
    w.key("defaults");
    w.beginObject();
    w.nameField("modelTypeRepository", DefaultModelTypeRepository);
    w.nameField("unitRepository", DefaultUnitRepository);
    w.nameField("fitStatisticRepository", DefaultFitStatisticRepository);
    w.endObject();
    for (const KindKeys& kind : csKinds) {
        w.key(kind.Key);
        w.beginArray();
        for (const auto& item : *entries(kind.Type)) {
            const CLRepositoryInventoryEntry& e = item.second;
            w.beginObject();
            w.nameField("name", item.first);
            w.field("path", e.RelativeFilePath);
            w.field("info", e.Info);
            w.field("vendor", e.VendorProvided);
            if (kind.Type == IsModelRepository) {
                w.nameField("unitRepository", e.UnitRepositoryName);
                w.nameField("fitStatisticRepository", e.FitStatisticRepositoryName);
            }
            w.key("contributors");
            w.beginArray();
            for (const auto& row : e.Contributors.map()) {
                w.beginArray();
                w.value(row.first);
                if (row.second)
                    for (const std::string& cell : *row.second)
                        w.value(cell);
                w.endArray();
            }
            w.endArray();
            w.endObject();
        }
        w.endArray();
    }
    w.endObject();
    w.finish();
    return out.good();
}

CLRepositoryInventory::EntryMap* CLRepositoryInventory::entries(EnRepositoryType type)
{
    return const_cast<EntryMap*>(static_cast<const CLRepositoryInventory*>(this)->entries(type));
}

const CLRepositoryInventory::EntryMap* CLRepositoryInventory::entries(EnRepositoryType type) const
{
    // Callers test the model bit first, then the unit bit, then the statistic bit.
    if (type & IsModelRepository)
        return &ModelTypeRepositories;
    if (type & IsUnitRepository)
        return &UnitRepositories;
    if (type & IsFitStatisticRepository)
        return &FitStatisticRepositories;
    return nullptr;
}

CLRepositoryInventoryEntry* CLRepositoryInventory::editableEntry(const std::string& name, EnRepositoryType type)
{
    return const_cast<CLRepositoryInventoryEntry*>(entry(name, type));
}

const CLRepositoryInventoryEntry* CLRepositoryInventory::entry(const std::string& name, EnRepositoryType type) const
{
    const EntryMap* map = entries(type);
    if (!map)
        return nullptr;
    auto it = map->find(name);
    return it == map->end() ? nullptr : &it->second;
}

std::string CLRepositoryInventory::unitRepositoryFilePathOfDefaultMRP() const
{
    return unitRepositoryFilePath(unitRepositoryNameBelongingTo(DefaultModelTypeRepository));
}

std::string CLRepositoryInventory::fitStatisticRepositoryFilePathOfDefaultMRP() const
{
    return fitStatisticRepositoryFilePath(fitStatisticRepositoryNameBelongingTo(DefaultModelTypeRepository));
}

std::string CLRepositoryInventory::modelTypeRepositoryFilePath(const std::string& name) const
{
    return fieldOf(entry(name, IsModelRepository), &CLRepositoryInventoryEntry::RelativeFilePath);
}
std::string CLRepositoryInventory::unitRepositoryFilePath(const std::string& name) const
{
    return fieldOf(entry(name, IsUnitRepository), &CLRepositoryInventoryEntry::RelativeFilePath);
}
std::string CLRepositoryInventory::fitStatisticRepositoryFilePath(const std::string& name) const
{
    return fieldOf(entry(name, IsFitStatisticRepository), &CLRepositoryInventoryEntry::RelativeFilePath);
}
std::string CLRepositoryInventory::unitRepositoryNameBelongingTo(const std::string& name) const
{
    return fieldOf(entry(name, IsModelRepository), &CLRepositoryInventoryEntry::UnitRepositoryName);
}
std::string CLRepositoryInventory::fitStatisticRepositoryNameBelongingTo(const std::string& name) const
{
    return fieldOf(entry(name, IsModelRepository), &CLRepositoryInventoryEntry::FitStatisticRepositoryName);
}
bool CLRepositoryInventory::isVendorModelTypeRepository(const std::string& name) const
{
    return fieldOf(entry(name, IsModelRepository), &CLRepositoryInventoryEntry::VendorProvided, false);
}
bool CLRepositoryInventory::isVendorUnitRepository(const std::string& name) const
{
    return fieldOf(entry(name, IsUnitRepository), &CLRepositoryInventoryEntry::VendorProvided, false);
}
bool CLRepositoryInventory::isVendorFitStatisticRepository(const std::string& name) const
{
    return fieldOf(entry(name, IsFitStatisticRepository), &CLRepositoryInventoryEntry::VendorProvided, false);
}
std::string CLRepositoryInventory::modelTypeRepositoryInfo(const std::string& name) const
{
    return fieldOf(entry(name, IsModelRepository), &CLRepositoryInventoryEntry::Info);
}
std::string CLRepositoryInventory::unitRepositoryInfo(const std::string& name) const
{
    return fieldOf(entry(name, IsUnitRepository), &CLRepositoryInventoryEntry::Info);
}
std::string CLRepositoryInventory::fitStatisticRepositoryInfo(const std::string& name) const
{
    return fieldOf(entry(name, IsFitStatisticRepository), &CLRepositoryInventoryEntry::Info);
}

const std::map<std::string, std::list<std::string>*>*
CLRepositoryInventory::modelTypeRepositoryContributors(const std::string& name) const
{
    return contributorsOf(entry(name, IsModelRepository));
}

const std::map<std::string, std::list<std::string>*>*
CLRepositoryInventory::unitRepositoryContributors(const std::string& name) const
{
    return contributorsOf(entry(name, IsUnitRepository));
}

const std::map<std::string, std::list<std::string>*>*
CLRepositoryInventory::fitStatisticRepositoryContributors(const std::string& name) const
{
    return contributorsOf(entry(name, IsFitStatisticRepository));
}

std::string CLRepositoryInventory::repositoryFileExtension(EnRepositoryType type)
{
    if (type & IsModelRepository)
        return ".mrp";
    if (type & IsUnitRepository)
        return ".urp";
    if (type & IsFitStatisticRepository)
        return ".srp";
    return "";
}

bool CLRepositoryInventory::isConfinedRelativePath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos || (path.size() > 1 && path[1] == ':'))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool CLRepositoryInventory::rename(const std::string& oldName, const std::string& newName, EnRepositoryType type)
{
    EntryMap* map = entries(type);
    if (!map)
        return false;
    auto it = map->find(oldName);
    if (it == map->end())
        return false;
    if (oldName == newName)
        return true;
    if (!isNameAcceptable(newName, type))
        return false;
    CLRepositoryInventoryEntry moved = it->second;
    map->erase(it);
    map->emplace(newName, moved);
    auto follow = [&](std::string& reference) {
        if (reference == oldName)
            reference = newName;
    };
    if (type & IsModelRepository) {
        follow(DefaultModelTypeRepository);
    } else if (type & IsUnitRepository) {
        follow(DefaultUnitRepository);
        for (auto& m : ModelTypeRepositories)
            follow(m.second.UnitRepositoryName);
    } else {
        follow(DefaultFitStatisticRepository);
        for (auto& m : ModelTypeRepositories)
            follow(m.second.FitStatisticRepositoryName);
    }
    return true;
}

bool CLRepositoryInventory::setRelativeFilePath(const std::string& name, EnRepositoryType type,
                                                const std::string& path)
{
    CLRepositoryInventoryEntry* e = editableEntry(name, type);
    if (!e)
        return false;
    if (e->RelativeFilePath == path)
        return true;
    if (!isFilePathNameAcceptable(path, type))
        return false;
    e->RelativeFilePath = path;
    return true;
}

bool CLRepositoryInventory::isNameAcceptable(const std::string& name, EnRepositoryType type) const
{
    const EntryMap* map = entries(type);
    return map && isLegalName(name) && map->find(name) == map->end();
}

bool CLRepositoryInventory::isFilePathNameAcceptable(const std::string& path, EnRepositoryType type) const
{
    if (!entries(type) || !isConfinedRelativePath(path))
        return false;
    for (const EntryMap* map : {&ModelTypeRepositories, &UnitRepositories, &FitStatisticRepositories})
        for (const auto& e : *map)
            if (e.second.RelativeFilePath == path)
                return false;
    return true;
}

bool CLRepositoryInventory::addModelTypeRepository(const std::string& name, const std::string& path,
                                                   const std::string& info, const std::string& unitRepositoryName,
                                                   const std::string& fitStatisticRepositoryName)
{
    if (!isNameAcceptable(name, IsModelRepository) || !isFilePathNameAcceptable(path, IsModelRepository) ||
        UnitRepositories.find(unitRepositoryName) == UnitRepositories.end() ||
        FitStatisticRepositories.find(fitStatisticRepositoryName) == FitStatisticRepositories.end())
        return false;
    CLRepositoryInventoryEntry e;
    e.UnitRepositoryName = unitRepositoryName;
    e.FitStatisticRepositoryName = fitStatisticRepositoryName;
    return addEntry(name, path, info, IsModelRepository, std::move(e));
}

bool CLRepositoryInventory::addUnitRepository(const std::string& name, const std::string& path,
                                              const std::string& info)
{
    return addEntry(name, path, info, IsUnitRepository);
}

bool CLRepositoryInventory::addFitStatisticRepository(const std::string& name, const std::string& path,
                                                      const std::string& info)
{
    return addEntry(name, path, info, IsFitStatisticRepository);
}

bool CLRepositoryInventory::addEntry(const std::string& name, const std::string& path, const std::string& info,
                                     EnRepositoryType type, CLRepositoryInventoryEntry e)
{
    if (!isNameAcceptable(name, type) || !isFilePathNameAcceptable(path, type))
        return false;
    e.RelativeFilePath = path;
    e.Info = info;
    entries(type)->emplace(name, std::move(e));
    return true;
}

void CLRepositoryInventory::addNewModelTypeRepositoryContributorInformation(const std::string& repositoryName,
                                                                            const std::string& contributor,
                                                                            std::list<std::string>& otherCells)
{
    auto it = ModelTypeRepositories.find(repositoryName);
    if (it != ModelTypeRepositories.end() && !contributor.empty())
        it->second.Contributors.set(contributor, otherCells);
}

void CLRepositoryInventory::setDefaults(const std::string& modelTypeRepository, const std::string& unitRepository,
                                        const std::string& fitStatisticRepository)
{
    // The reader refuses a default that no name could be; such a default is kept as it was.
    assignIfNameText(DefaultModelTypeRepository, modelTypeRepository);
    assignIfNameText(DefaultUnitRepository, unitRepository);
    assignIfNameText(DefaultFitStatisticRepository, fitStatisticRepository);
}

bool CLRepositoryInventory::setVendorProvided(const std::string& name, EnRepositoryType type, bool vendor)
{
    CLRepositoryInventoryEntry* e = editableEntry(name, type);
    if (!e)
        return false;
    e->VendorProvided = vendor;
    return true;
}
