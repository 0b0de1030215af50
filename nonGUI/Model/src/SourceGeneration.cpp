// The generated sources of a model type repository: one C++ header that declares the type
// identifiers of its model types, object types and property types, and a structure per object type.

#include "ConstStrings.h"
#include "JsonFile.h"
#include "NameRules.h"
#include "ProtoModelRepository.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>

using namespace OrvaneNamespace;

namespace {

// Names come from files: anything that is not an identifier character is spelled out, so that every
// name gives a valid, distinct C++ identifier. The prefix keeps clear of keywords.
std::string identifier(const std::string& prefix, const std::string& name)
{
    std::string out = prefix + "_";
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "_x%02X", c);
            out += buffer;
        }
    }
    return out;
}

// A C++ string literal of any text.
std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* const csCppNumberTypes[CLProtoProperty::NumberTypeCount] = {
    "double", "int", "long", "float", "double", "long double",
    "std::complex<int>", "std::complex<long>", "std::complex<float>", "std::complex<double>",
    "std::complex<long double>"};

std::string cppType(const CLProtoProperty& p)
{
    const int t = p.NumberType >= 0 && p.NumberType < CLProtoProperty::NumberTypeCount ? p.NumberType : 0;
    const std::string n = csCppNumberTypes[t];
    switch (p.Structure) {
    case CLProtoProperty::stVector:
        return "std::array<" + n + ", " + std::to_string(p.IndexRanges.empty() ? 1 : p.IndexRanges[0]) + ">";
    case CLProtoProperty::stMatrix:
        return "std::array<std::array<" + n + ", " + std::to_string(p.IndexRanges.size() > 1 ? p.IndexRanges[1] : 1) +
               ">, " + std::to_string(p.IndexRanges.empty() ? 1 : p.IndexRanges[0]) + ">";
    case CLProtoProperty::stArrayOfVector:
        return "std::vector<std::vector<" + n + ">>";
    case CLProtoProperty::stArrayOfMatrix:
        return "std::vector<std::vector<std::vector<" + n + ">>>";
    case CLProtoProperty::stVarSizedArray:
        return "std::vector<" + n + ">";
    default:
        return n;
    }
}

// A single folder name: not empty, no separator, no "." or "..", nothing a shell or a file system
// would read differently.
bool isPlainFolderName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7F)
            return false;
    return true;
}

// The folder exists afterwards (made when missing); no exceptions.
bool ensureDirectory(const std::string& dir)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::u8path(dir);
    if (std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directory(p, ec);
    return !ec && std::filesystem::is_directory(p, ec);
}

void writeEnum(std::ostream& out, const char* name, const char* prefix, const std::vector<std::string>& names)
{
    out << "enum class " << name << " : long {\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << "    " << identifier(prefix, names[i]) << " = " << i << ",\n";
    out << "    Count = " << names.size() << "\n};\n\n";
    out << "inline constexpr const char* " << name << "Names[] = {";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? ", " : "") << literal(names[i]);
    out << (names.empty() ? "\"\"" : "") << "};\n\n";
}

} // namespace

void CLProtoModelRepository::collectAndOrderTypeNames()
{
    std::set<std::string> models, objects, properties;
    for (const CLProtoModel* m : ModelTypes) {
        models.insert(m->name());
        for (const CLProtoPhysObjNot* ob : m->objectTypes()) {
            objects.insert(ob->name());
            for (const CLProtoProperty* p : ob->Properties)
                if (p)
                    properties.insert(p->name());
        }
    }
    OrderedModelTypeNames.assign(models.begin(), models.end());
    OrderedObjectTypeNames.assign(objects.begin(), objects.end());
    OrderedPropertyTypeNames.assign(properties.begin(), properties.end());
}

std::string CLProtoModelRepository::generatedTypeIdeHeader() const
{
    std::ostringstream out;
    const std::string space = identifier("OrvaneGenerated", Name);
    out << "// Generated from the model type repository " << literal(Name) << ". Do not edit: generate again.\n";
    out << "#ifndef " << space << "_TYPEIDES_H\n#define " << space << "_TYPEIDES_H\n\n";
    out << "#include <array>\n#include <complex>\n#include <vector>\n\n";
    out << "namespace " << space << " {\n\n";
    writeEnum(out, "EnModelTypeIde", "mo", OrderedModelTypeNames);
    writeEnum(out, "EnObjectTypeIde", "ob", OrderedObjectTypeNames);
    writeEnum(out, "EnPropertyTypeIde", "pr", OrderedPropertyTypeNames);
    for (const auto& entry : ModelTypeMap) {
        const CLProtoModel* m = *entry.second;
        out << "// Model type " << literal(m->name()) << ".\n";
        out << "namespace " << identifier("mo", m->name()) << " {\n\n";
        for (const CLProtoPhysObjNot* ob : m->objectTypes())
            out << "struct " << identifier("ob", ob->name()) << ";\n";
        if (!m->objectTypes().empty())
            out << "\n";
        for (const CLProtoPhysObjNot* ob : m->objectTypes()) {
            out << "struct " << identifier("ob", ob->name()) << " {\n";
            out << "    static constexpr EnObjectTypeIde TypeIde = EnObjectTypeIde::" << identifier("ob", ob->name()) << ";\n";
            for (const CLProtoProperty* p : ob->Properties)
                if (p)
                    out << "    " << cppType(*p) << " " << identifier("pr", p->name()) << "{};\n";
            for (const CLProtoPhysObjNot* c : ob->ChildTypes)
                if (c)
                    out << "    std::vector<" << identifier("ob", c->name()) << "*> " << identifier("ch", c->name())
                        << ";\n";
            out << "};\n\n";
        }
        out << "inline constexpr EnModelTypeIde TypeIde = EnModelTypeIde::" << identifier("mo", m->name()) << ";\n";
        out << "} // namespace " << identifier("mo", m->name()) << "\n\n";
    }
    out << "} // namespace " << space << "\n\n#endif\n";
    return out.str();
}

EnErrorWarning CLProtoModelRepository::generateTypIdeFiles(std::string repositoriesFolder, std::string relativeFolder)
{
    // The output must stay in <repositoriesFolder>/<one folder name>/src/generated/CppClasses/.
    const std::string sub = generatedSubFolder();
    if (repositoriesFolder.empty() || relativeFolder.size() <= sub.size() ||
        relativeFolder.compare(relativeFolder.size() - sub.size(), sub.size(), sub) != 0)
        return ewIllegalName;
    const std::string folderName = relativeFolder.substr(0, relativeFolder.size() - sub.size());
    const std::string stem = generatedFileStem(Name);
    if (!isPlainFolderName(folderName) || !isLegalName(Name) || !isLegalName(stem))
        return ewIllegalName;
    if (OrderedModelTypeNames.size() != ModelTypeMap.size())
        collectAndOrderTypeNames();
    while (repositoriesFolder.size() > 1 && (repositoriesFolder.back() == '/' || repositoriesFolder.back() == '\\'))
        repositoriesFolder.pop_back();
    // Make the fixed folders below the checked one; the repositories folder itself must exist.
    std::string path = repositoriesFolder + "/" + folderName;
    for (const char* part : {"", "/src", "/src/generated", "/src/generated/CppClasses"}) {
        const std::string dir = path + part;
        if (!ensureDirectory(dir))
            return ewNotOk;
    }
    const std::string text = generatedTypeIdeHeader();
    const std::string file = path + sub + stem + ".h";
    return saveFileAtomically(file, [&text](std::ostream& out) {
               out << text;
               return static_cast<bool>(out);
           })
               ? ewOk
               : ewNotOk;
}
