/*
 * Turns a lead and a map of switch states into one line of names in map order, ended by an
 * ellipsis once it grows too long.
 */
#include "SwitchStateTexts.h"

#include "stringConstants.h"

QString switchStatesText(const QString& lead, const std::map<std::string, long>& states)
{
    if (states.empty())
        return QString();
    const QString separator = QStringLiteral(", ");
    QString text = lead;
    bool first = true;
    for (const auto& state : states) {
        if (!first)
            text += separator;
        // Tested before a name is added, so the last name may run past the limit.
        if (text.size() - lead.size() >= MostListedCharacters) {
            text += QChar(0x2026);
            break;
        }
        text += QOrvaneNamespace::shortenedForDisplay(QOrvaneNamespace::fromStdString(state.first));
        first = false;
    }
    return text;
}
