/*
 * Builds the sample model types in code, writes them to a string and reads them back with the
 * sample units at hand, then adds properties and units for editor tests. load() must return true
 * before the other members are used, because they dereference Repo and Units without a test.
 */
#include "PropertyEditorFixture.h"

#include "CoreSamples.h"
#include "StandardUnits.h"

#include <sstream>

bool CLPropertyEditorFixture::load()
{
    Units = readStandardUnits();
    if (!Units)
        return false;
    std::unique_ptr<CLProtoModelRepository> built(CoreSamples::standardModelTypes());
    std::ostringstream out;
    if (!built->save(out))
        return false;
    std::istringstream in(out.str());
    // The repository is given a plain pointer to Units; Units is declared before Repo, so it is
    // destroyed after it.
    Repo = std::make_unique<CLProtoModelRepository>(in, built->repositoriesFolder(), Units.get());
    return Repo->readError().empty() && oscillator();
}

CLProtoProperty* CLPropertyEditorFixture::addProperty(const std::string& name, int numberType, int structure,
                                                      const std::vector<long>& ranges)
{
    CLProtoProperty* p = new CLProtoProperty(name, numberType, structure, ranges);
    root()->adoptProperty(p);
    return p;
}

void CLPropertyEditorFixture::setUnit(CLProtoProperty* p, const std::string& group, const std::string& unit,
                                      OrvaneNamespace::EnSIPrefixes prefix)
{
    const CLUnit u(Units->unitGroup(group), unit, prefix, false, false);
    for (long i = 0; i < p->componentCount(); ++i)
        p->setComponentUnit(i, &u);
}

// The size is tested before each whole line, so the text can exceed `bytes` by less than one line;
// 0 bytes gives an empty text.
std::string linesOfText(std::size_t bytes, const std::string& lineEnd)
{
    std::string text;
    text.reserve(bytes + 128);
    for (long line = 0; text.size() < bytes; ++line)
        text += "Line " + std::to_string(line) + " of a text pasted from elsewhere, with a few words." + lineEnd;
    return text;
}
