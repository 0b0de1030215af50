#ifndef ORVANE_TEST_PROPERTYEDITORFIXTURE_H
#define ORVANE_TEST_PROPERTYEDITORFIXTURE_H

// The sample model type repository read back together with the sample unit repository, so the
// property units carry their unit groups and show their Unicode texts.

#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"

#include <memory>
#include <string>
#include <vector>

struct CLPropertyEditorFixture {
    std::unique_ptr<CLProtoUnitPUGroupRepositoryUnicoded> Units;
    std::unique_ptr<CLProtoModelRepository> Repo;

    // False when either sample does not read.
    bool load();
    CLProtoModel* oscillator() const { return Repo->modelType("HarmonicOscillator"); }
    CLProtoPhysObjNot* root() const { return oscillator()->treeRoot(); }
    CLProtoProperty* property(const std::string& name) const { return root()->protoProperty(name); }
    // A new property of the root with that layout (values 0, no unit); owned by the root.
    CLProtoProperty* addProperty(const std::string& name, int numberType, int structure,
                                 const std::vector<long>& ranges);
    // Gives every component of the property the unit (a group of the sample units).
    void setUnit(CLProtoProperty* p, const std::string& group, const std::string& unit,
                 OrvaneNamespace::EnSIPrefixes prefix = OrvaneNamespace::noPrefix);
};

// Numbered lines of words up to at least `bytes` bytes, each ended by `lineEnd`: the notes or
// description a user pastes from elsewhere.
std::string linesOfText(std::size_t bytes, const std::string& lineEnd);

#endif
