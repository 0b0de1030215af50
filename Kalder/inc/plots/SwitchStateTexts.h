#ifndef KALDER_SWITCHSTATETEXTS_H
#define KALDER_SWITCHSTATETEXTS_H

#include <QString>
#include <map>
#include <string>

// The text of a label that lists switch states: `lead` and the states' names joined by ", ", or
// empty without states. Bounded as a label must be: each name shortened as a box shows it, and
// once the names pass MostListedCharacters the rest is left out behind an ellipsis.
const int MostListedCharacters = 2048;
QString switchStatesText(const QString& lead, const std::map<std::string, long>& states);

#endif
